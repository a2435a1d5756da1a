/*
 * Tests the main form against a live service. Each test builds a fresh application and main form,
 * and a hook records every message box in boxes_ and answers with answer_. A single service is
 * shared by the whole suite. The tests cover the state after creation, loading the demo page once
 * maximised, the minimum size, the exit prompt, the error box and the date turning at midnight.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "ServiceFixture.h"
#include "WaitFor.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/SysUtils.h"
#include "shell/unDays.h"
#include "shell/unMainForm.h"

using namespace platform;

namespace {

struct Box {
  std::string text;
  std::string caption;
  int flags;
};

class MainForm : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda captures this, so TearDown destroys the application before removing the hook;
    // boxes shown during that shutdown are still recorded while the fixture is alive.
    SetMessageBoxHook([this](const std::string& text, const std::string& caption, int flags) {
      boxes_.push_back({text, caption, flags});
      return answer_;
    });
    app_ = std::make_unique<TApplication>();
    Application->Initialize();
    Application->SetTitle("Quovasta");
    Application->CreateForm(fmMainForm);
  }

  void TearDown() override {
    app_.reset();
    SetMessageBoxHook(nullptr);
  }

  void ShowAndWaitMaximised() {
    fmMainForm->Show();
    ASSERT_TRUE(WaitFor([] { return fmMainForm->WindowState() == TWindowState::wsMaximized; }));
  }

  // One service for the whole suite: the engine's network process, shared by every view of the
  // process, keeps the proxy it started with.
  static void SetUpTestSuite() { service_ = new ServiceFixture; }
  static void TearDownTestSuite() { delete service_; }

  static ServiceFixture* service_;
  std::vector<Box> boxes_;
  // Cancel by default, so an unexpected exit prompt leaves the program running.
  int answer_ = idCancel;

 private:
  std::unique_ptr<TApplication> app_;
};

ServiceFixture* MainForm::service_ = nullptr;

TEST_F(MainForm, AfterCreationHoldsTheBlankPageAndTheStatusTexts) {
  EXPECT_EQ(Application->MainForm(), fmMainForm);
  EXPECT_FALSE(fmMainForm->Visible());
  EXPECT_EQ(fmMainForm->Caption(), "Brenvale在线进销存");
  // Before it is shown, the form has not navigated anywhere yet.
  EXPECT_EQ(fmMainForm->EmbeddedWB1.LocationURL(), "about:blank");

  const struct {
    int width;
    std::string text;
  } panels[] = {
      {68, "Brenvale网络"},
      {200, std::string("演示网址：") + QUOVASTA_DEMO_URL},
      {160, DateLine(Now())},
  };
  // The third panel must equal what DateLine gives for the current time.
  ASSERT_EQ(fmMainForm->StatusBar1.PanelCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(fmMainForm->StatusBar1.PanelText(i), panels[i].text) << "panel " << i;
    EXPECT_EQ(fmMainForm->StatusBar1.PanelWidth(i), panels[i].width) << "panel " << i;
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(MainForm, ShownMaximisedItLoadsTheDemoPage) {
  ShowAndWaitMaximised();
  // The view reports a commit a little after the page itself may have run its scripts.
  EXPECT_TRUE(WaitFor([] {
    // The location reported is the demo address with a trailing slash.
    return fmMainForm->EmbeddedWB1.LocationURL() == std::string(QUOVASTA_DEMO_URL) + "/";
  }));
  EXPECT_TRUE(WaitFor([&] { return service_->ShowedPage(std::string(QUOVASTA_DEMO_URL) + "/"); }));
  EXPECT_EQ(fmMainForm->StatusBar1.Height(), 19);
  for (int i = 0; i < 3; ++i) EXPECT_GE(fmMainForm->StatusBar1.PanelWidth(i), 68);
  // The page does not change the caption.
  EXPECT_EQ(fmMainForm->Caption(), "Brenvale在线进销存");
}

TEST_F(MainForm, HoldsItsMinimumSizeOnAResizeRequest) {
  ShowAndWaitMaximised();
  fmMainForm->SetWindowState(TWindowState::wsNormal);
  ASSERT_TRUE(WaitFor([] { return fmMainForm->WindowState() == TWindowState::wsNormal; }));
  fmMainForm->SetBounds({10, 10, 400, 300});
  // The condition is never true, so this just waits the full 500 to let the form act on the much
  // smaller request.
  WaitFor([] { return false; }, 500);
  const TRect bounds = fmMainForm->BoundsRect();
  // The request is refused below 1000 by 650.
  EXPECT_GE(bounds.Width, 1000);
  EXPECT_GE(bounds.Height, 650);
}

TEST_F(MainForm, ExitPromptDecidesWhetherTheProgramEnds) {
  const struct {
    int answer;
    bool ends;
  } cases[] = {{idCancel, false}, {idOK, true}};
  ShowAndWaitMaximised();
  // The page must be loaded first, so the location compared after Close is the page the service
  // showed.
  ASSERT_TRUE(WaitFor([&] { return service_->ShowedPage(std::string(QUOVASTA_DEMO_URL) + "/"); }));
  ASSERT_TRUE(WaitFor([] {
    return fmMainForm->EmbeddedWB1.LocationURL() == std::string(QUOVASTA_DEMO_URL) + "/";
  }));
  // Cancel runs first: after OK the program is terminated and the form hidden, which would spoil a
  // later Cancel.
  for (const auto& c : cases) {
    boxes_.clear();
    answer_ = c.answer;
    const std::string page = fmMainForm->EmbeddedWB1.LocationURL();
    fmMainForm->Close();
    Application->ProcessMessages();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "确定要退出系统吗？");
    EXPECT_EQ(boxes_[0].caption, "提示");
    EXPECT_EQ(boxes_[0].flags, 65);
    EXPECT_EQ(Application->Terminated(), c.ends);
    EXPECT_EQ(fmMainForm->Visible(), !c.ends);
    // Neither answer makes the view navigate away.
    EXPECT_EQ(fmMainForm->EmbeddedWB1.LocationURL(), page);
  }
}

// Exceptions escaping a handler go to one box whose caption is the application title. Its text
// gets a trailing period unless, as these cases show, it already ends in a period or a quote.
TEST_F(MainForm, AnErrorInAHandlerShowsTheErrorBoxAndTheProgramGoesOn) {
  const struct {
    std::string raised;
    std::string shown;
  } cases[] = {
      {"Failed to set data for 'QuovastaUrl'", "Failed to set data for 'QuovastaUrl'"},
      {"Invalid data type for 'QuovastaName'", "Invalid data type for 'QuovastaName'"},
      {"Access denied", "Access denied."},
      {"写入失败", "写入失败."},
      {"Done.", "Done."},
  };
  ShowAndWaitMaximised();
  for (const auto& c : cases) {
    boxes_.clear();
    // Capturing c by reference is sound because Click runs the handler before the iteration ends.
    fmMainForm->N1.OnClick = [&] { throw Exception(c.raised); };
    fmMainForm->N1.Click();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, c.shown);
    EXPECT_EQ(boxes_[0].caption, "Quovasta");
    EXPECT_EQ(boxes_[0].flags, 16);
  }
  // The browser's own refusal takes the same way, and the window stays.
  boxes_.clear();
  // An address the browser cannot use raises through the same path as a thrown Exception.
  fmMainForm->N1.OnClick = [] { fmMainForm->EmbeddedWB1.Navigate("not an address"); };
  fmMainForm->N1.Click();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Quovasta");
  EXPECT_FALSE(Application->Terminated());
  EXPECT_TRUE(fmMainForm->Visible());
}

TEST_F(MainForm, DateLineTurnsAtMidnight) {
  // The fixture's clock must start shortly before midnight, which only the environment can
  // arrange.
  if (!std::getenv("QUOVASTA_FAKED_CLOCK")) GTEST_SKIP() << "needs a clock started before midnight";
  EXPECT_EQ(fmMainForm->StatusBar1.PanelText(2), "2026年12月31日 星期四");
  fmMainForm->Show();
  // The switch comes from the timer that MillisecondsToNextDateCheck schedules, so it must happen
  // within a few seconds of midnight.
  EXPECT_TRUE(
      WaitFor([] { return fmMainForm->StatusBar1.PanelText(2) == "2027年01月01日 星期五"; }, 8000));
}

}  // namespace
