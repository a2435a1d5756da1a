// The prompt box and the error box are the system's own message box with the program's flags:
// its text, caption, buttons and icon, and the button the user pressed.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "ProgramFixture.h"
#include "platform/Dialogs.h"
#include "platform/PlatformLayer.h"

namespace {

// What the user sees of the box, read while it is up, and the button they press.
struct SeenBox {
  std::string caption;
  std::string text;
  bool cancel = false;
  bool icon = false;
};

SeenBox AnswerTheBox(int press) {
  SeenBox seen;
  HWND box = nullptr;
  for (int tries = 0; !box && tries < 1000; ++tries) {
    Sleep(10);
    box = FindWindowW(L"#32770", nullptr);
  }
  if (!box) return seen;
  seen.caption = TextOf(box);
  seen.text = TextOf(GetDlgItem(box, 0xFFFF));
  seen.cancel = GetDlgItem(box, IDCANCEL) != nullptr;
  EnumChildWindows(
      box,
      [](HWND child, LPARAM icon) {
        wchar_t kind[16] = {};
        GetClassNameW(child, kind, 16);
        if (_wcsicmp(kind, L"Static") == 0 &&
            (GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
          *reinterpret_cast<bool*>(icon) = true;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&seen.icon));
  PostMessageW(box, WM_COMMAND, press, 0);
  return seen;
}

TEST(PromptBox, IsTheSystemsBoxWithTheProgramsFlags) {
  const struct {
    const char* text;
    const char* caption;
    int flags;
    int press;
    int result;
    bool cancel;
  } cases[] = {
      {"确定要退出系统吗？", "提示", 65, IDCANCEL, platform::idCancel, true},
      {"确定要退出系统吗？", "提示", 65, IDOK, platform::idOK, true},
      {"设置成功，重新运行程序！", "提示", 64, IDOK, platform::idOK, false},
      {"Failed to set data for 'QuovastaName'.", "Quovasta", 16, IDOK, platform::idOK, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SeenBox seen;
    std::thread user([&] { seen = AnswerTheBox(c.press); });
    const int result = platform::layer::ShowMessageBox(c.text, c.caption, c.flags);
    user.join();
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(seen.caption, c.caption);
    EXPECT_EQ(seen.text, c.text);
    EXPECT_EQ(seen.cancel, c.cancel);
    EXPECT_TRUE(seen.icon);
  }
}

}  // namespace
