// The program's taskbar button: the application's own window, titled with the application title,
// owns the main form, which has no button of its own. The taskbar minimises, restores and closes
// the program through it.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ProgramFixture.h"
#include "WaitFor.h"
#include "platform/win32/FormWindow.h"
#include "settings/unSetup.h"
#include "shell/unMainForm.h"

using namespace platform;

namespace {

class TaskbarButton : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    Application->SetTitle("Quovasta");
    Application->CreateForm(fmMainForm);
    window_ = win32::WindowOf(*fmMainForm);
  }

  // The main form shown as the program shows it, and the window whose button the taskbar shows.
  HWND ShowProgram() {
    fmMainForm->Show();
    EXPECT_TRUE(WaitFor([this] { return IsZoomed(window_) != FALSE; }));
    return GetWindow(window_, GW_OWNER);
  }

  HWND window_ = nullptr;
};

TEST_F(TaskbarButton, ShowsTheApplicationTitleAndTheMainFormHasNone) {
  HWND button = ShowProgram();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(TextOf(button), "Quovasta");
  EXPECT_TRUE(IsWindowVisible(button));
  EXPECT_TRUE(GetWindowLongPtrW(button, GWL_EXSTYLE) & WS_EX_APPWINDOW);
  // Nothing of it shows on the screen but the button.
  RECT bounds;
  GetWindowRect(button, &bounds);
  EXPECT_TRUE(IsRectEmpty(&bounds));
  // An owned window without WS_EX_APPWINDOW gets no button of its own.
  EXPECT_FALSE(GetWindowLongPtrW(window_, GWL_EXSTYLE) & WS_EX_APPWINDOW);
  EXPECT_EQ(fmMainForm->Caption(), "Brenvale在线进销存");
}

TEST_F(TaskbarButton, MinimisingHidesTheProgramUntilTheButtonIsRestored) {
  HWND button = ShowProgram();
  ASSERT_NE(button, nullptr);
  // The main form's minimise box, and the taskbar's own command to the button.
  for (HWND minimised : {window_, button}) {
    SCOPED_TRACE(minimised == window_ ? "from the main form" : "from the taskbar");
    // The window manager carries both out in its own time.
    SendMessageW(minimised, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(WaitFor([&] { return IsIconic(button) && !IsWindowVisible(window_); }));
    EXPECT_EQ(fmMainForm->WindowState(), TWindowState::wsMinimized);

    SendMessageW(button, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(WaitFor(
        [&] { return !IsIconic(button) && IsWindowVisible(window_) && IsZoomed(window_); }));
    EXPECT_EQ(fmMainForm->WindowState(), TWindowState::wsMaximized);
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(TaskbarButton, WhileAModalDialogIsUpItMinimisesAndRestoresButDoesNotClose) {
  HWND button = ShowProgram();
  ASSERT_NE(button, nullptr);
  Application->CreateForm(fmSetup);
  HWND dialog = win32::WindowOf(*fmSetup);
  std::atomic<bool> hidden{false};
  std::atomic<bool> back{false};
  // While the dialog is up, the user minimises the program, restores it, closes it from the
  // taskbar, and then cancels the dialog.
  std::thread user([&] {
    if (!Eventually([&] { return IsWindowVisible(dialog) != FALSE; })) return;
    PostMessageW(button, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    hidden = Eventually([&] { return !IsWindowVisible(dialog) && !IsWindowVisible(window_); });
    PostMessageW(button, WM_SYSCOMMAND, SC_RESTORE, 0);
    back = Eventually([&] { return IsWindowVisible(dialog) && IsWindowVisible(window_); });
    PostMessageW(button, WM_CLOSE, 0, 0);
    Sleep(500);
    PostMessageW(dialog, WM_CLOSE, 0, 0);
  });
  // The dialog stays modal while the program is minimised.
  EXPECT_EQ(fmSetup->ShowModal(), mrCancel);
  user.join();
  Application->ProcessMessages();
  EXPECT_TRUE(hidden);
  EXPECT_TRUE(back);
  // The dialog holds the program up: no exit question over it.
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(Application->Terminated());
}

TEST_F(TaskbarButton, ClosingItAsksTheExitQuestion) {
  const struct {
    int answer;
    bool ends;
  } cases[] = {{idCancel, false}, {idOK, true}};
  HWND button = ShowProgram();
  ASSERT_NE(button, nullptr);
  for (const auto& c : cases) {
    boxes_.clear();
    answer_ = c.answer;
    SendMessageW(button, WM_CLOSE, 0, 0);
    WaitFor([this] { return !boxes_.empty(); }, 2000);
    EXPECT_EQ(boxes_, std::vector<std::string>{"确定要退出系统吗？|65"});
    EXPECT_EQ(Application->Terminated(), c.ends);
    EXPECT_EQ(IsWindowVisible(window_) != FALSE, !c.ends);
  }
}

}  // namespace
