// The browser's rules against a fake engine: what stays inside, what goes to the default
// browser, the keys, the boxes a page asks for, error pages and downloads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FakeEngine.h"
#include "platform/Dialogs.h"
#include "platform/browser/BrowserRules.h"

using namespace platform;
using namespace platform::browser;

namespace {

struct Box {
  std::string text;
  std::string caption;
  int flags;
};

class Rules : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageBoxHook([this](const std::string& text, const std::string& caption, int flags) {
      boxes.push_back({text, caption, flags});
      return boxAnswer;
    });
    rules.Navigation().staysInside = [](const std::string& url) {
      return url.rfind("http://demo.brenvale.example/", 0) == 0;
    };
  }
  void TearDown() override { SetMessageBoxHook(nullptr); }

  FakeHost host;
  FakeView view;
  BrowserRules rules{host};
  std::vector<Box> boxes;
  int boxAnswer = idOK;
};

NavigationRequest Request(const std::string& url, NavigationKind kind, bool gesture = false,
                          bool redirect = false) {
  NavigationRequest request;
  request.url = url;
  request.kind = kind;
  request.userGesture = gesture;
  request.redirect = redirect;
  return request;
}

TEST_F(Rules, TheServiceStaysInsideAndTheUsersStepsElsewhereGoToTheDefaultBrowser) {
  const std::string outside = "http://elsewhere.example/page";
  const struct {
    NavigationRequest request;
    bool inside;
    bool launched;
  } cases[] = {
      {Request("http://demo.brenvale.example/list", NavigationKind::kLink), true, false},
      {Request("http://demo.brenvale.example/list", NavigationKind::kOther), true, false},
      {Request(outside, NavigationKind::kLink), false, true},
      {Request(outside, NavigationKind::kOther, /*gesture=*/true), false, true},
      {Request("mailto:shop@elsewhere.example", NavigationKind::kLink), false, true},
      {Request(outside, NavigationKind::kOther), false, false},
      {Request("file:///etc/passwd", NavigationKind::kLink), false, false},
      {Request("javascript:alert(1)", NavigationKind::kLink, true), false, false},
      {Request("ms-settings:", NavigationKind::kLink, true), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request.url);
    host.launched.clear();
    EXPECT_EQ(rules.AllowNavigation(c.request), c.inside);
    EXPECT_EQ(host.launched,
              c.launched ? std::vector<std::string>{c.request.url} : std::vector<std::string>{});
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(Rules, WhatTheProgramItselfLoadsStaysInsideAndARefusedAddressIsSaid) {
  ASSERT_TRUE(rules.ProgramNavigates(view, "http://elsewhere.example"));
  // The engine writes the address back with its path.
  EXPECT_TRUE(rules.AllowNavigation(Request("http://elsewhere.example/", NavigationKind::kOther)));
  view.refuseLoads = "not an address";
  EXPECT_FALSE(rules.ProgramNavigates(view, "not an address"));
  // The refused address does not become the program's own.
  EXPECT_FALSE(rules.AllowNavigation(Request("not an address", NavigationKind::kOther)));
}

TEST_F(Rules, ADefaultBrowserThatDoesNotStartIsSaid) {
  host.launchFails = true;
  rules.AllowNavigation(Request("http://elsewhere.example/", NavigationKind::kLink));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "无法用默认浏览器打开网址“http://elsewhere.example/”，请检查系统的默认浏览器设置。");
  EXPECT_EQ(boxes[0].caption, "提示");
  EXPECT_EQ(boxes[0].flags, mbOK | mbIconStop);
}

TEST_F(Rules, NewWindowsOpenForTheServiceOrForAPageToFillAtTheSizeAsked) {
  EXPECT_TRUE(rules.AllowNewWindow(Request("", NavigationKind::kOther)));
  EXPECT_TRUE(
      rules.AllowNewWindow(Request("http://demo.brenvale.example/popup", NavigationKind::kOther)));
  EXPECT_FALSE(rules.AllowNewWindow(Request("http://elsewhere.example/", NavigationKind::kLink)));
  EXPECT_EQ(host.launched, std::vector<std::string>{"http://elsewhere.example/"});
  const WindowSize asked = rules.NewWindowSize(420, 310);
  EXPECT_EQ(asked.width, 420);
  EXPECT_EQ(asked.height, 310);
  const WindowSize unsaid = rules.NewWindowSize(0, 0);
  EXPECT_EQ(unsaid.width, 800);
  EXPECT_EQ(unsaid.height, 600);
}

TEST_F(Rules, KeysReloadGoBackAndForthZoomFindAndPrint) {
  const struct {
    unsigned modifiers;
    Key key;
    const char* action;
    double zoom;
  } cases[] = {
      {kNoModifier, Key::kF5, "reload", 1.0},
      {kControl, Key::kR, "reload", 1.0},
      {kControl | kShift, Key::kR, "reload", 1.0},
      {kAlt, Key::kLeft, "back", 1.0},
      {kAlt, Key::kKeypadRight, "forward", 1.0},
      {kControl | kShift, Key::kPlus, "", 1.1},
      {kControl, Key::kEqual, "", 1.25},
      {kControl, Key::kKeypadSubtract, "", 1.1},
      {kControl, Key::kZero, "", 1.0},
      {kControl, Key::kMinus, "", 0.9},
      {kControl, Key::kKeypadZero, "", 1.0},
      {kControl, Key::kF, "find", 1.0},
      {kControl, Key::kP, "print", 1.0},
  };
  for (const auto& c : cases) {
    view.actions.clear();
    EXPECT_TRUE(rules.KeyPressed(view, c.modifiers, c.key)) << c.action;
    EXPECT_EQ(view.actions,
              *c.action ? std::vector<std::string>{c.action} : std::vector<std::string>{});
    EXPECT_DOUBLE_EQ(view.zoom, c.zoom) << c.action;
  }
  // Keys the page may have: unmodified letters, F5 with Control, Alt with Control.
  const std::pair<unsigned, Key> theirs[] = {
      {kNoModifier, Key::kR}, {kControl, Key::kF5}, {kControl | kAlt, Key::kLeft}};
  for (const auto& [modifiers, key] : theirs) EXPECT_FALSE(rules.KeyPressed(view, modifiers, key));
}

TEST_F(Rules, ZoomStopsAtItsOutermostSteps) {
  view.zoom = 2.9;
  rules.ZoomWheel(view, +1);
  rules.ZoomWheel(view, +1);
  EXPECT_DOUBLE_EQ(view.zoom, 3.0);
  view.zoom = 0.3;
  rules.KeyPressed(view, kControl, Key::kMinus);
  EXPECT_DOUBLE_EQ(view.zoom, 0.3);
}

TEST_F(Rules, ScriptDialogsAreOurChineseBoxesAndAnswerThePage) {
  const struct {
    ScriptDialogKind kind;
    const char* title;
    const char* text;
    std::size_t fields;
    const char* accept;
    const char* reject;
  } cases[] = {
      {ScriptDialogKind::kAlert, "来自网页的消息", "库存不足", 0, "确定", ""},
      {ScriptDialogKind::kConfirm, "来自网页的消息", "库存不足", 0, "确定", "取消"},
      {ScriptDialogKind::kPrompt, "来自网页的消息", "库存不足", 1, "确定", "取消"},
      {ScriptDialogKind::kBeforeUnload, "离开此页面", "要离开此页面吗？您所做的更改可能不会保存。",
       0, "离开", "留下"},
  };
  for (const auto& c : cases) {
    host.dialogs.clear();
    host.answer = {true, std::vector<std::string>(c.fields, "12")};
    const ScriptAnswer answer = rules.ScriptDialog(view, c.kind, "库存不足", "10");
    ASSERT_EQ(host.dialogs.size(), 1u);
    const auto& dialog = host.dialogs[0];
    EXPECT_EQ(dialog.title, c.title);
    EXPECT_EQ(dialog.text, c.text);
    ASSERT_EQ(dialog.fields.size(), c.fields);
    if (c.fields) {
      EXPECT_EQ(dialog.fields[0].text, "10");
    }
    EXPECT_EQ(dialog.accept, c.accept);
    EXPECT_EQ(dialog.reject, c.reject);
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.text, c.fields ? "12" : "");
  }
  host.answer = {false, {"typed"}};
  const ScriptAnswer cancelled = rules.ScriptDialog(view, ScriptDialogKind::kPrompt, "?", "");
  EXPECT_FALSE(cancelled.accepted);
  EXPECT_EQ(cancelled.text, "");
}

TEST_F(Rules, SignInAsksForANameAndAHiddenPassword) {
  host.answer = {true, {"demo", "demo1234"}};
  const auto credentials = rules.SignIn(view, "erp.brenvale.example", "ERP", false, true);
  ASSERT_TRUE(credentials);
  EXPECT_EQ(credentials->user, "demo");
  EXPECT_EQ(credentials->password, "demo1234");
  const auto& dialog = host.dialogs.at(0);
  EXPECT_EQ(dialog.title, "需要登录");
  EXPECT_EQ(dialog.text,
            "网站“erp.brenvale.example”要求输入用户名和密码。\n提示：ERP\n"
            "用户名或密码不正确，请重新输入。");
  ASSERT_EQ(dialog.fields.size(), 2u);
  EXPECT_FALSE(dialog.fields[0].secret);
  EXPECT_TRUE(dialog.fields[1].secret);

  host.answer = {false, {"demo", "x"}};
  EXPECT_FALSE(rules.SignIn(view, "proxy.office", "", true, false));
  EXPECT_EQ(host.dialogs.at(1).text, "代理服务器“proxy.office”要求输入用户名和密码。");
}

TEST_F(Rules, AFailedLoadShowsOurPageForItsAddressWithWhatCameFromOutsideEscaped) {
  const std::string url = "http://demo.brenvale.example/<script>alert(1)</script>";
  rules.LoadFailed(view, LoadFailure::kConnectionRefused, url, "Could not connect: \"refused\"");
  EXPECT_EQ(view.shownFor, url);
  const std::string& html = view.shownHtml;
  EXPECT_NE(html.find("服务器拒绝了连接。服务可能暂时停止，请稍后重试。"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(html.find("Could not connect: &quot;refused&quot;"), std::string::npos);
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_EQ(html.find("{{"), std::string::npos);

  rules.LoadFailed(view, LoadFailure::kProcessOutOfMemory, "about:blank", "");
  EXPECT_NE(view.shownHtml.find("显示网页的进程占用内存过多，已被结束。"), std::string::npos);
  EXPECT_NE(view.shownHtml.find("重新加载"), std::string::npos);
}

class Downloads : public Rules {
 protected:
  void SetUp() override {
    Rules::SetUp();
    char pattern[] = "/tmp/quovasta-downloads-XXXXXX";
    host.folder = mkdtemp(pattern);
  }
  void TearDown() override {
    std::filesystem::remove_all(host.folder);
    Rules::TearDown();
  }
  void Plant(const std::string& name) { std::ofstream(host.folder + "/" + name) << "x"; }
};

TEST_F(Downloads, AreProposedUnderAFreeNameInTheUsersFolder) {
  Plant("报表.xlsx");
  Plant("报表 (2).xlsx");
  const struct {
    const char* suggested;
    const char* proposed;
  } cases[] = {
      {"报表.xlsx", "报表 (3).xlsx"},
      {"../../.bashrc", ".bashrc"},
      {"C:\\Users\\x\\清单.csv", "清单.csv"},
      {"..", "下载文件"},
      {"", "下载文件"},
  };
  for (const auto& c : cases) {
    host.questions.clear();
    rules.DownloadStarted(std::make_shared<FakeDownload>(), c.suggested);
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0].title, "另存为");
    EXPECT_EQ(host.questions[0].folder, host.folder);
    EXPECT_EQ(host.questions[0].name, c.proposed) << c.suggested;
  }
}

TEST_F(Downloads, GoWhereTheUserSaysOrNowhereAndNeverReplaceAFileUnasked) {
  auto kept = std::make_shared<FakeDownload>();
  host.saveAnswer = host.folder + "/报表.xlsx";
  rules.DownloadStarted(kept, "报表.xlsx");
  EXPECT_EQ(kept->savedTo, host.saveAnswer);
  EXPECT_FALSE(kept->cancelled);

  auto declined = std::make_shared<FakeDownload>();
  host.saveAnswer = "";
  rules.DownloadStarted(declined, "报表.xlsx");
  EXPECT_TRUE(declined->cancelled);
  EXPECT_EQ(declined->savedTo, "");

  for (const int answer : {idOK, idCancel}) {
    boxAnswer = answer;
    boxes.clear();
    EXPECT_EQ(host.questions.back().mayReplace(host.folder + "/报表.xlsx"), answer == idOK);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "文件“报表.xlsx”已经存在。要替换它吗？");
    EXPECT_EQ(boxes[0].caption, "另存为");
    EXPECT_EQ(boxes[0].flags, mbOKCancel | mbIconInformation);
  }
}

}  // namespace
