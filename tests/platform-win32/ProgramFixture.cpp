/*
 * Each Windows test runs over an empty store, with message boxes captured by a hook that returns
 * answer_, and everything is torn down in reverse order. The file also gives a helper that reads
 * window text and one that polls a condition.
 */
#include "ProgramFixture.h"

#include "StoreFixture.h"
#include "settings/unSetup.h"

void ProgramFixture::SetUp() {
  store_fixture::UseEmptyStore();
  platform::SetMessageBoxHook([this](const std::string& text, const std::string&, int flags) {
    boxes_.push_back(text + "|" + std::to_string(flags));
    return answer_;
  });
  app_ = std::make_unique<platform::TApplication>();
  platform::Application->Initialize();
}

void ProgramFixture::TearDown() {
  app_.reset();
  fmSetup = nullptr;
  platform::SetMessageBoxHook(nullptr);
  store_fixture::DiscardStore();
}

std::string TextOf(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  char narrow[768] = {};
  WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
  return narrow;
}

// Checks every 10 ms and once more after the time is up, so a condition met at the last moment
// still counts.
bool Eventually(const std::function<bool()>& condition, int milliseconds) {
  for (int waited = 0; waited < milliseconds; waited += 10) {
    if (condition()) return true;
    Sleep(10);
  }
  return condition();
}
