// The main window as the Windows layer makes it: its status bar, and the end of the desktop
// session answered through the exit question.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramFixture.h"
#include "platform/win32/FormWindow.h"
#include "settings/unSetup.h"
#include "shell/unMainForm.h"

using namespace platform;

namespace {

// Each test gets the main form created over the fixture's fresh application, and keeps its
// top-level window for sending messages and measuring.
class MainWindow : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    Application->CreateForm(fmMainForm);
    window_ = win32::WindowOf(*fmMainForm);
  }

  HWND window_ = nullptr;
};

TEST_F(MainWindow, StatusBarHasTheDesignedPartsAndNoSizeGrip) {
  fmMainForm->Show();
  Application->ProcessMessages();
  HWND bar = win32::ControlOf(*fmMainForm, "StatusBar1");
  EXPECT_FALSE(GetWindowLongPtrW(bar, GWL_STYLE) & SBARS_SIZEGRIP);
  int edges[3] = {};
  // SB_GETPARTS fills in each part's right edge, so the edges are running sums; at 144 dpi they
  // are 102, 402 and 642.
  ASSERT_EQ(SendMessageW(bar, SB_GETPARTS, 3, reinterpret_cast<LPARAM>(edges)), 3);
  const UINT dpi = GetDpiForWindow(bar);
  EXPECT_EQ(edges[0], MulDiv(68, dpi, 96));
  EXPECT_EQ(edges[1], MulDiv(68 + 200, dpi, 96));
  EXPECT_EQ(edges[2], MulDiv(68 + 200 + 160, dpi, 96));
  RECT bounds;
  RECT client;
  GetWindowRect(bar, &bounds);
  GetClientRect(window_, &client);
  // Converts the bar's screen rectangle, passed as two points, into the main window's client
  // coordinates so that it can be compared with client.
  MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&bounds), 2);
  EXPECT_EQ(bounds.bottom, client.bottom);
  EXPECT_EQ(bounds.bottom - bounds.top, MulDiv(19, dpi, 96));
}

TEST_F(MainWindow, TheEndOfTheSessionIsPutToTheUserOnce) {
  const struct {
    int answer;
    LRESULT mayEnd;
  } cases[] = {{idCancel, FALSE}, {idOK, TRUE}};
  fmMainForm->Show();
  Application->CreateForm(fmSetup);
  for (const auto& c : cases) {
    // Cleared each round so that the single expected box belongs to this round's question.
    boxes_.clear();
    answer_ = c.answer;
    // Windows asks each of the program's windows in turn.
    EXPECT_EQ(SendMessageW(window_, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), c.mayEnd);
    EXPECT_EQ(SendMessageW(win32::WindowOf(*fmSetup), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF),
              c.mayEnd);
    // Two windows were asked, yet exactly one box must have been recorded, in the fixture's
    // text|flags form.
    EXPECT_EQ(boxes_, std::vector<std::string>{"确定要退出系统吗？|65"});
    // Terminated must follow the answer: it is set only when the session may end.
    SendMessageW(window_, WM_ENDSESSION, c.mayEnd, ENDSESSION_LOGOFF);
    EXPECT_EQ(Application->Terminated(), c.mayEnd == TRUE);
  }
}

}  // namespace
