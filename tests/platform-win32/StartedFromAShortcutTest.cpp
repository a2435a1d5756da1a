// The program started as a shell starts a shortcut, with the shortcut's show state. Set to run
// minimised, only its taskbar button shows until the user restores it; then the main window comes
// up in its normal size and opens the service. Any other state opens the window maximised.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "ProgramFixture.h"
#include "ServiceFixture.h"

#ifndef QUOVASTA_PROGRAM
#error "QUOVASTA_PROGRAM names the program under test"
#endif

namespace {

std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  wide.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                          static_cast<int>(wide.size()))));
  return wide;
}

// The program as a shell starts a shortcut's target, with the shortcut's show state.
class StartedProgram {
 public:
  // `flags` STARTF_USESHOWWINDOW hands the program `show`.
  StartedProgram(DWORD flags, WORD show) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = flags;
    startup.wShowWindow = show;
    std::wstring command = L"\"" + Wide(QUOVASTA_PROGRAM) + L"\"";
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process_)) {
      CloseHandle(process_.hThread);
    }
  }
  ~StartedProgram() {
    if (!process_.hProcess) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 1);
    }
    CloseHandle(process_.hProcess);
  }
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  bool Started() const { return process_.hProcess != nullptr; }

  // The program's top-level window of that title and class (any class when null), once it exists.
  HWND Window(const std::string& title, const wchar_t* windowClass = nullptr) const {
    struct Search {
      DWORD process;
      std::wstring title;
      const wchar_t* windowClass;
      HWND found;
    } search{process_.dwProcessId, Wide(title), windowClass, nullptr};
    for (int tries = 0; !search.found && tries < 1500; ++tries) {
      EnumWindows(
          [](HWND window, LPARAM data) {
            auto* search = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t text[256] = {};
            wchar_t kind[64] = {};
            GetWindowTextW(window, text, 256);
            GetClassNameW(window, kind, 64);
            if (owner == search->process && search->title == text &&
                (!search->windowClass || search->windowClass == std::wstring(kind))) {
              search->found = window;
              return FALSE;
            }
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&search));
      if (!search.found) Sleep(10);
    }
    return search.found;
  }

  // Waits for the program to end and gives its exit code, or -1 when it runs on.
  int ExitCode(DWORD milliseconds) const {
    if (WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<int>(code);
  }

 private:
  PROCESS_INFORMATION process_{};
};

TEST(StartedFromAShortcut, SetToRunMinimisedOnlyTheButtonShowsUntilTheUserRestoresIt) {
  ServiceFixture service;
  const std::string demo = std::string(QUOVASTA_DEMO_URL) + "/";
  StartedProgram program(STARTF_USESHOWWINDOW, SW_SHOWMINNOACTIVE);
  ASSERT_TRUE(program.Started());
  HWND button = program.Window("Quovasta");
  HWND form = program.Window("Brenvale在线进销存");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(Eventually([&] { return IsWindowVisible(button) && IsIconic(button); }));
  // Long enough for the service to have been asked, had the window opened it.
  Sleep(1500);
  EXPECT_FALSE(IsWindowVisible(form));
  EXPECT_FALSE(service.ShowedPage(demo));

  // What the taskbar does when the user clicks the button.
  PostMessageW(button, WM_SYSCOMMAND, SC_RESTORE, 0);
  ASSERT_TRUE(Eventually([&] { return IsWindowVisible(form) != FALSE; }));
  EXPECT_FALSE(IsZoomed(form));
  EXPECT_FALSE(IsIconic(form));
  // Restored, the window has its designed place and outer size, frame included.
  RECT bounds;
  GetWindowRect(form, &bounds);
  const int dpi = static_cast<int>(GetDpiForWindow(form));
  EXPECT_EQ(bounds.left, MulDiv(228, dpi, 96));
  EXPECT_EQ(bounds.top, MulDiv(65, dpi, 96));
  EXPECT_EQ(bounds.right - bounds.left, MulDiv(1000, dpi, 96));
  EXPECT_EQ(bounds.bottom - bounds.top, MulDiv(650, dpi, 96));
  EXPECT_TRUE(Eventually([&] { return service.ShowedPage(demo); }));

  // Closed from the taskbar, the program asks first; OK ends it.
  PostMessageW(button, WM_CLOSE, 0, 0);
  HWND question = program.Window("提示", L"#32770");
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(Eventually([&] { return IsWindowVisible(question) != FALSE; }));
  PostMessageW(question, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(program.ExitCode(15000), 0);
}

TEST(StartedFromAShortcut, SetToAnyOtherStateTheWindowOpensMaximised) {
  const struct {
    const char* state;
    DWORD flags;
    WORD show;
  } cases[] = {
      {"none", 0, 0},
      {"normal", STARTF_USESHOWWINDOW, SW_SHOWNORMAL},
      {"maximised", STARTF_USESHOWWINDOW, SW_SHOWMAXIMIZED},
      {"not activated", STARTF_USESHOWWINDOW, SW_SHOWNOACTIVATE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    StartedProgram program(c.flags, c.show);
    ASSERT_TRUE(program.Started());
    HWND button = program.Window("Quovasta");
    HWND form = program.Window("Brenvale在线进销存");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(Eventually([&] { return IsWindowVisible(form) && IsZoomed(form); }));
    // The starter's state is not the button's: it stays a button, nothing on the screen.
    EXPECT_TRUE(IsWindowVisible(button));
    EXPECT_FALSE(IsIconic(button));
    RECT bounds;
    GetWindowRect(button, &bounds);
    EXPECT_TRUE(IsRectEmpty(&bounds));
  }
}

}  // namespace
