#include <gtest/gtest.h>
#include <gtkmm.h>

#include <cstdlib>
#include <string>

#include "platform/Application.h"

// The desktop's language is C here: the toolkit's own texts (file and print dialogs) must still be
// Chinese, as every other text of the program is.
TEST(ToolkitLanguage, TheToolkitSpeaksChinese) {
  ASSERT_STREQ(std::getenv("LANG"), "C");
  platform::TApplication application;
  EXPECT_STREQ(g_dgettext("gtk30", "_Cancel"), "取消(_C)");
  // Numbers and dates keep the desktop's conventions.
  EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
}
