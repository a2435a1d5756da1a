// The browser's rules against a fake engine: what stays inside, what a page may do only after a
// real step of the user's, the keys, the boxes a page asks for, error pages and downloads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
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

// How a navigation came about: by the page alone, or after a real click or key of the user's.
enum class By { kPage, kUser };

struct Navigation {
  std::string url;
  NavigationKind kind = NavigationKind::kOther;
  By by = By::kPage;
  bool redirect = false;
  bool post = false;
};

NavigationRequest RequestFor(const Navigation& navigation) {
  NavigationRequest request;
  request.url = navigation.url;
  request.kind = navigation.kind;
  request.redirect = navigation.redirect;
  request.post = navigation.post;
  request.userGesture = navigation.by == By::kUser;
  return request;
}

const std::string kOutside = "http://evil.test/page";
const std::string kBlockedOutside =
    "已阻止网页自行打开外部网站“evil.test”。外部网站只在您点击链接时用默认浏览器打开。";

TEST_F(Rules, TheHostDecidesForEveryKindOfNavigationAndOnlyTheUserLeavesTheService) {
  const struct {
    Navigation navigation;
    bool inside;
    std::string launched;
    std::string notice;
  } cases[] = {
      {{"http://demo.brenvale.example/list", NavigationKind::kLink, By::kUser}, true, "", ""},
      {{"http://demo.brenvale.example/x", NavigationKind::kOther, By::kPage, true}, true, "", ""},
      {{"http://demo.brenvale.example/x", NavigationKind::kFormSubmission, By::kPage, false, true},
       true,
       "",
       ""},
      {{kOutside, NavigationKind::kLink, By::kUser}, false, kOutside, ""},
      {{kOutside, NavigationKind::kFormSubmission, By::kUser}, false, kOutside, ""},
      // A script's a.click(), a redirect, a form sent by script, a frame: the page alone.
      {{kOutside, NavigationKind::kLink, By::kPage}, false, "", kBlockedOutside},
      {{kOutside, NavigationKind::kOther, By::kPage, true}, false, "", kBlockedOutside},
      {{kOutside, NavigationKind::kOther, By::kUser, true}, false, kOutside, ""},
      {{kOutside, NavigationKind::kFormSubmission, By::kPage}, false, "", kBlockedOutside},
      {{kOutside, NavigationKind::kReload, By::kPage}, false, "", kBlockedOutside},
      {{kOutside, NavigationKind::kBackForward, By::kPage}, false, "", kBlockedOutside},
      // Data sent elsewhere cannot be handed to another program, however it came about.
      {{kOutside, NavigationKind::kFormSubmission, By::kUser, false, true},
       false,
       "",
       "已阻止网页向外部网站“evil.test”提交数据。"},
      {{"file:///etc/passwd", NavigationKind::kLink, By::kUser},
       false,
       "",
       "已阻止网页打开“file:”地址。"},
      {{"mailto:x@evil.test?attach=/etc/passwd", NavigationKind::kLink, By::kPage},
       false,
       "",
       "已阻止网页自行打开邮件程序。邮件程序只在您点击邮件地址时打开。"},
      {{"ms-settings:display", NavigationKind::kLink, By::kUser},
       false,
       "",
       "已阻止网页打开“ms-settings:”地址。"},
      // The engine's reading wins: this is evil.test, whatever the text says after it.
      {{"http://evil.test\\@demo.brenvale.example/", NavigationKind::kOther, By::kPage},
       false,
       "",
       kBlockedOutside},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.navigation.url);
    host.launched.clear();
    view.notices.clear();
    rules.UserInput();
    EXPECT_EQ(rules.AllowNavigation(view, RequestFor(c.navigation)), c.inside);
    EXPECT_EQ(host.launched, c.launched.empty() ? std::vector<std::string>{}
                                                : std::vector<std::string>{c.launched});
    EXPECT_EQ(view.notices,
              c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice});
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(Rules, ARealStepOfTheUsersLaunchesAnotherProgramOnceHoweverOftenThePageAsks) {
  for (int i = 0; i < 25; ++i) {
    rules.AllowNavigation(view, RequestFor({kOutside, NavigationKind::kLink, By::kUser}));
  }
  EXPECT_TRUE(host.launched.empty());
  rules.UserInput();
  for (int i = 0; i < 25; ++i) {
    rules.AllowNavigation(view, RequestFor({kOutside, NavigationKind::kLink, By::kUser}));
  }
  EXPECT_EQ(host.launched, std::vector<std::string>{kOutside});
  EXPECT_EQ(view.notices, std::vector<std::string>{kBlockedOutside});
}

TEST_F(Rules, AMailClientGetsOnlyTheAddressSubjectBodyAndCopies) {
  const struct {
    const char* url;
    const char* handedOut;
  } cases[] = {
      {"mailto:shop@evil.test", "mailto:shop@evil.test"},
      {"mailto:shop@evil.test?attach=/etc/passwd", "mailto:shop@evil.test"},
      {"mailto:a@evil.test?Subject=%E8%AE%A2%E5%8D%95&ATTACHMENT=~/.ssh/id_rsa&body=hi&cc=b@x.test"
       "&bcc=c@x.test&to=d@x.test#frag",
       "mailto:a@evil.test?Subject=%E8%AE%A2%E5%8D%95&body=hi&cc=b@x.test&bcc=c@x.test"},
  };
  for (const auto& c : cases) {
    host.launched.clear();
    rules.UserInput();
    rules.AllowNavigation(view, RequestFor({c.url, NavigationKind::kLink, By::kUser}));
    EXPECT_EQ(host.launched, std::vector<std::string>{c.handedOut}) << c.url;
  }
}

TEST_F(Rules, WhatTheProgramItselfLoadsStaysInsideAndARefusedAddressIsNotTheProgramsOwn) {
  ASSERT_TRUE(rules.ProgramNavigates(view, "http://elsewhere.example"));
  // The engine writes the address back with its path.
  EXPECT_TRUE(rules.AllowNavigation(view, RequestFor({"http://elsewhere.example/"})));
  view.refuseLoads = "http://refused.example/";
  EXPECT_FALSE(rules.ProgramNavigates(view, "http://refused.example/"));
  EXPECT_FALSE(rules.AllowNavigation(view, RequestFor({"http://refused.example/"})));
}

TEST_F(Rules, ADefaultBrowserOrMailClientThatDoesNotStartIsSaid) {
  host.launchFails = true;
  const struct {
    std::string url;
    std::string said;
  } cases[] = {
      {kOutside, "无法用默认浏览器打开网址“http://evil.test/page”，请检查系统的默认浏览器设置。"},
      {"mailto:x@evil.test?attach=a",
       "无法用默认的邮件程序打开“mailto:x@evil.test”，请检查系统的默认邮件程序设置。"},
  };
  for (const auto& c : cases) {
    boxes.clear();
    rules.UserInput();
    rules.AllowNavigation(view, RequestFor({c.url, NavigationKind::kLink, By::kUser}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.said);
    EXPECT_EQ(boxes[0].caption, "提示");
    EXPECT_EQ(boxes[0].flags, mbOK | mbIconStop);
  }
}

TEST_F(Rules, NewWindowsOpenOnlyAfterTheUsersStepOneAtATimeAndNeverTooMany) {
  const Navigation popup{"http://demo.brenvale.example/popup", NavigationKind::kOther, By::kUser};
  // A page alone opens none.
  for (const std::string url : {"", "http://demo.brenvale.example/popup"}) {
    EXPECT_FALSE(rules.AllowNewWindow(view, RequestFor({url, NavigationKind::kOther, By::kPage})));
  }
  EXPECT_EQ(view.notices, std::vector<std::string>{"已阻止网页自行打开新窗口。"});
  // One a step, up to the most at once.
  for (int i = 0; i < BrowserRules::kMostWindows; ++i) {
    rules.UserInput();
    EXPECT_TRUE(rules.AllowNewWindow(view, RequestFor(popup))) << i;
    EXPECT_FALSE(rules.AllowNewWindow(view, RequestFor(popup))) << i;
  }
  rules.UserInput();
  EXPECT_FALSE(rules.AllowNewWindow(view, RequestFor(popup)));
  EXPECT_EQ(view.notices.back(), "已阻止网页再打开新窗口：最多同时打开 4 个窗口。");
  rules.WindowClosed();
  EXPECT_TRUE(rules.AllowNewWindow(view, RequestFor(popup)));
  // A window for another site opens that site in the default browser instead.
  rules.UserInput();
  EXPECT_FALSE(
      rules.AllowNewWindow(view, RequestFor({kOutside, NavigationKind::kLink, By::kUser})));
  EXPECT_EQ(host.launched, std::vector<std::string>{kOutside});
}

TEST_F(Rules, NewWindowsTakeAUsableSizeThatFitsAndTheirPagesTitle) {
  const WindowSize screen{1280, 800};
  const struct {
    WindowSize requested;
    WindowSize opener;
    WindowSize size;
  } cases[] = {
      {{420, 310}, {1280, 780}, {420, 310}},     // what the page asked for
      {{100, 100}, {1000, 650}, {1000, 650}},    // no size named: the opener's
      {{0, 0}, {1280, 780}, {1152, 720}},        // a maximised opener: most of the screen
      {{4000, 3000}, {1000, 650}, {1152, 720}},  // never larger than the screen
      {{100, 100}, {0, 0}, {320, 240}},          // never unusably small
  };
  for (const auto& c : cases) {
    const WindowSize size = rules.NewWindowSize(c.requested, c.opener, screen);
    EXPECT_EQ(size.width, c.size.width) << c.requested.width << "x" << c.requested.height;
    EXPECT_EQ(size.height, c.size.height) << c.requested.width << "x" << c.requested.height;
  }
  rules.caption = "Brenvale在线进销存";
  EXPECT_EQ(rules.NewWindowCaption("销售单 - 打印"), "销售单 - 打印");
  EXPECT_EQ(rules.NewWindowCaption(""), "Brenvale在线进销存");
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
    // Each box on a page of its own.
    view.Load("http://demo.brenvale.example/" + std::to_string(view.loads.size()));
    rules.PageCommitted(view);
    std::vector<ScriptAnswer> answers;
    rules.ScriptDialog(view, c.kind, "库存不足", "10",
                       [&](const ScriptAnswer& answer) { answers.push_back(answer); });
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
    EXPECT_EQ(dialog.stopOffer, "");
    EXPECT_TRUE(answers.empty());
    host.AnswerDialog({true, std::vector<std::string>(c.fields, "12"), false});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].accepted);
    EXPECT_EQ(answers[0].text, c.fields ? "12" : "");
  }
  std::vector<ScriptAnswer> cancelled;
  rules.ScriptDialog(view, ScriptDialogKind::kPrompt, "?", "",
                     [&](const ScriptAnswer& answer) { cancelled.push_back(answer); });
  host.AnswerDialog({false, {"typed"}, false});
  ASSERT_EQ(cancelled.size(), 1u);
  EXPECT_FALSE(cancelled[0].accepted);
  EXPECT_EQ(cancelled[0].text, "");
}

TEST_F(Rules, APageThatShowsBoxInBoxOutCanBeStoppedUntilItsNextPage) {
  std::vector<ScriptAnswer> answers;
  const auto ask = [&](ScriptDialogKind kind) {
    rules.ScriptDialog(view, kind, "again", "",
                       [&](const ScriptAnswer& answer) { answers.push_back(answer); });
  };
  ask(ScriptDialogKind::kAlert);
  host.AnswerDialog({true, {}, false});
  ask(ScriptDialogKind::kAlert);
  ASSERT_EQ(host.dialogs.size(), 2u);
  EXPECT_EQ(host.dialogs[0].stopOffer, "");
  EXPECT_EQ(host.dialogs[1].stopOffer, "禁止此网页再显示对话框");
  host.AnswerDialog({true, {}, true});
  // Stopped: answered at once, no box; the page may still be left.
  for (const auto kind : {ScriptDialogKind::kAlert, ScriptDialogKind::kConfirm,
                          ScriptDialogKind::kPrompt, ScriptDialogKind::kBeforeUnload}) {
    ask(kind);
  }
  EXPECT_EQ(host.dialogs.size(), 2u);
  ASSERT_EQ(answers.size(), 6u);
  EXPECT_FALSE(answers[2].accepted || answers[3].accepted || answers[4].accepted);
  EXPECT_TRUE(answers[5].accepted);
  // The page reloading itself stays stopped; another view, and the next page of this one, may
  // ask again.
  rules.PageCommitted(view);
  ask(ScriptDialogKind::kAlert);
  EXPECT_EQ(host.dialogs.size(), 2u);
  FakeView other;
  rules.ScriptDialog(other, ScriptDialogKind::kAlert, "mine", "", [](const ScriptAnswer&) {});
  view.Load("http://demo.brenvale.example/next");
  rules.PageCommitted(view);
  ask(ScriptDialogKind::kAlert);
  EXPECT_EQ(host.dialogs.size(), 4u);
  EXPECT_EQ(host.dialogs[3].stopOffer, "");
}

TEST_F(Rules, APageThatReloadsAfterEachBoxCanStillBeStopped) {
  view.Load("http://demo.brenvale.example/loop");
  for (int load = 0; load < 2; ++load) {
    rules.PageCommitted(view);
    rules.ScriptDialog(view, ScriptDialogKind::kAlert, "again", "", [](const ScriptAnswer&) {});
    host.AnswerDialog({true, {}, false});
  }
  ASSERT_EQ(host.dialogs.size(), 2u);
  EXPECT_EQ(host.dialogs[1].stopOffer, "禁止此网页再显示对话框");
}

TEST_F(Rules, APageGetsThePrintDialogOnlyOnceAStepOfTheUsers) {
  const std::string blocked =
      "已阻止网页自行打开打印对话框。请点击网页上的打印按钮，或按 Ctrl+P 打印。";
  EXPECT_FALSE(rules.PagePrints(view));
  EXPECT_EQ(view.notices, std::vector<std::string>{blocked});
  rules.UserInput();
  EXPECT_TRUE(rules.PagePrints(view));
  EXPECT_FALSE(rules.PagePrints(view));
  // A click spent on a print dialog still opens one window, and the next page starts afresh.
  rules.UserInput();
  EXPECT_TRUE(rules.PagePrints(view));
  EXPECT_TRUE(rules.AllowNewWindow(view, RequestFor({"", NavigationKind::kOther, By::kUser})));
  rules.UserInput();
  rules.PageCommitted(view);
  EXPECT_FALSE(rules.PagePrints(view));
}

TEST_F(Rules, SignInAsksForANameAndAHiddenPassword) {
  std::vector<std::optional<Credentials>> answers;
  const auto keep = [&](const std::optional<Credentials>& credentials) {
    answers.push_back(credentials);
  };
  rules.SignIn(view, {"http", "erp.brenvale.example", -1}, "ERP", false, true, keep);
  host.AnswerDialog({true, {"demo", "demo1234"}, false});
  ASSERT_TRUE(answers.at(0));
  EXPECT_EQ(answers[0]->user, "demo");
  EXPECT_EQ(answers[0]->password, "demo1234");
  const auto& dialog = host.dialogs.at(0);
  EXPECT_EQ(dialog.title, "需要登录");
  EXPECT_EQ(dialog.text,
            "网站“erp.brenvale.example”要求输入用户名和密码。\n提示：ERP\n"
            "用户名或密码不正确，请重新输入。");
  ASSERT_EQ(dialog.fields.size(), 2u);
  EXPECT_FALSE(dialog.fields[0].secret);
  EXPECT_TRUE(dialog.fields[1].secret);

  rules.SignIn(view, {"http", "proxy.office", 3128}, "", true, false, keep);
  host.AnswerDialog({false, {"demo", "x"}, false});
  EXPECT_FALSE(answers.at(1));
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

  // A sign-in in the address never shows on the screen.
  rules.LoadFailed(view, LoadFailure::kConnectionRefused,
                   "http://demo:demo1234@x.brenvale.example/", "");
  EXPECT_EQ(view.shownFor, "http://demo:demo1234@x.brenvale.example/");
  EXPECT_EQ(view.shownHtml.find("demo1234"), std::string::npos);
  EXPECT_NE(view.shownHtml.find("http://x.brenvale.example/"), std::string::npos);

  rules.LoadFailed(view, LoadFailure::kProcessOutOfMemory, "about:blank", "");
  EXPECT_NE(view.shownHtml.find("<title>网页已停止运行</title>"), std::string::npos);
  EXPECT_NE(view.shownHtml.find("显示网页的进程占用内存过多，已被结束。"), std::string::npos);
  EXPECT_NE(view.shownHtml.find("重新加载"), std::string::npos);
}

TEST_F(Rules, AnEngineWithoutItsSandboxIsSaidOnce) {
  rules.EngineUnsandboxed(view, "没有可用的会话总线");
  rules.EngineUnsandboxed(view, "没有可用的会话总线");
  EXPECT_EQ(view.notices,
            std::vector<std::string>{"安全提示：网页没有在沙盒中运行（没有可用的会话总线），"
                                     "网页中的恶意代码更容易危害本机。"});
}

TEST_F(Rules, CredentialsAPageGaveAnswerOnlyTheirOriginsFirstChallenge) {
  rules.PageGaveCredentials({"http", "erp.brenvale.example", -1}, {"demo", "demo1234"});
  const struct {
    Origin origin;
    bool proxy;
    bool retry;
    bool given;
  } cases[] = {
      {{"HTTP", "ERP.brenvale.example", 80}, false, false, true},
      {{"http", "erp.brenvale.example", 0}, false, false, true},
      {{"http", "erp.brenvale.example", -1}, false, true, false},  // refused once: ask the user
      {{"http", "erp.brenvale.example", -1}, true, false, false},  // the proxy is not the page's
      {{"https", "erp.brenvale.example", -1}, false, false, false},
      {{"http", "erp.brenvale.example", 8080}, false, false, false},
      {{"http", "evil.test", -1}, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.origin.scheme + "://" + c.origin.host + ":" + std::to_string(c.origin.port));
    host.dialogs.clear();
    host.openDialogs.clear();
    std::optional<Credentials> answer;
    rules.SignIn(view, c.origin, "ERP", c.proxy, c.retry,
                 [&](const std::optional<Credentials>& credentials) { answer = credentials; });
    EXPECT_EQ(host.dialogs.empty(), c.given);
    if (c.given) {
      ASSERT_TRUE(answer);
      EXPECT_EQ(answer->user, "demo");
      EXPECT_EQ(answer->password, "demo1234");
    }
  }
}

class Downloads : public Rules {
 protected:
  void SetUp() override {
    Rules::SetUp();
    static int count = 0;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("quovasta-downloads-" + std::to_string(++count) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    host.folder = folder.u8string();
  }
  void TearDown() override {
    std::filesystem::remove_all(host.folder);
    Rules::TearDown();
  }
  void Plant(const std::string& name) {
    std::ofstream(std::filesystem::u8path(host.folder) / std::filesystem::u8path(name)) << "x";
  }
  std::shared_ptr<FakeDownload> Start(const std::string& name, By by) {
    if (by == By::kUser) rules.UserInput();
    auto download = std::make_shared<FakeDownload>();
    rules.DownloadStarted(download, name);
    return download;
  }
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
    host.saveQuestions.clear();
    Start(c.suggested, By::kUser);
    ASSERT_EQ(host.saveQuestions.size(), 1u);
    EXPECT_EQ(host.saveQuestions[0].title, "另存为");
    EXPECT_EQ(host.saveQuestions[0].folder, host.folder);
    EXPECT_EQ(host.saveQuestions[0].name, c.proposed) << c.suggested;
    host.AnswerSave("");
  }
}

TEST_F(Downloads, GoWhereTheUserSaysOrNowhereAndNeverReplaceAFileUnasked) {
  auto kept = Start("报表.xlsx", By::kUser);
  host.AnswerSave(host.folder + "/报表.xlsx");
  EXPECT_EQ(kept->savedTo, host.folder + "/报表.xlsx");
  EXPECT_FALSE(kept->cancelled);

  auto declined = Start("报表.xlsx", By::kUser);
  auto& mayReplace = host.saveQuestions.back().mayReplace;
  for (const int answer : {idOK, idCancel}) {
    boxAnswer = answer;
    boxes.clear();
    EXPECT_EQ(mayReplace(host.folder + "/报表.xlsx"), answer == idOK);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "文件“报表.xlsx”已经存在。要替换它吗？");
    EXPECT_EQ(boxes[0].caption, "另存为");
    EXPECT_EQ(boxes[0].flags, mbOKCancel | mbIconInformation);
  }
  host.AnswerSave("");
  EXPECT_TRUE(declined->cancelled);
  EXPECT_EQ(declined->savedTo, "");
}

TEST_F(Downloads, AskOneAtATime) {
  auto first = Start("一.csv", By::kUser);
  auto second = Start("二.csv", By::kUser);
  ASSERT_EQ(host.saveQuestions.size(), 1u);
  host.AnswerSave(host.folder + "/一.csv");
  ASSERT_EQ(host.saveQuestions.size(), 2u);
  EXPECT_EQ(host.saveQuestions[1].name, "二.csv");
  host.AnswerSave(host.folder + "/二.csv");
  EXPECT_EQ(first->savedTo, host.folder + "/一.csv");
  EXPECT_EQ(second->savedTo, host.folder + "/二.csv");
}

TEST_F(Downloads, AStepOfTheUsersIsNotLeftToTheNextPage) {
  // Back, a reload or a link brings a page whose own scripts then start a download.
  rules.UserInput();
  rules.PageCommitted(view);
  Start("报表.xlsx", By::kPage);
  EXPECT_EQ(host.questions.size(), 1u);
  EXPECT_TRUE(host.saveQuestions.empty());
}

TEST_F(Downloads, ThatNoStepOfTheUsersStartedWaitBehindOneQuestion) {
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    // Each answer on a page of its own.
    view.Load(std::string("http://demo.brenvale.example/") + (ok ? "yes" : "no"));
    rules.PageCommitted(view);
    host.questions.clear();
    host.saveQuestions.clear();
    std::vector<std::shared_ptr<FakeDownload>> unasked;
    for (int i = 0; i < 6; ++i) unasked.push_back(Start("报表.xlsx", By::kPage));
    ASSERT_EQ(host.questions,
              std::vector<std::string>{
                  "下载文件|网页未经您的操作要下载文件（“报表.xlsx”等）。要下载吗？"});
    EXPECT_TRUE(host.saveQuestions.empty());
    host.AnswerQuestion(ok);
    for (const auto& download : unasked) EXPECT_EQ(download->cancelled, !ok);
    // Accepted, they come one save dialog at a time.
    EXPECT_EQ(host.saveQuestions.size(), ok ? 1u : 0u);
    while (!host.openSaves.empty()) host.AnswerSave("");
    EXPECT_EQ(host.saveQuestions.size(), ok ? 6u : 0u);
  }
}

TEST_F(Downloads, ThatTheUserRefusedAreNotAskedForAgainOnThatPage) {
  view.Load("http://demo.brenvale.example/exports");
  rules.PageCommitted(view);
  Start("a.csv", By::kPage);
  host.AnswerQuestion(false);
  // A page that starts one download after another gets no question after another.
  auto again = Start("b.csv", By::kPage);
  EXPECT_TRUE(again->cancelled);
  EXPECT_EQ(host.questions.size(), 1u);
  // The user's own click still downloads, and the next page may ask again.
  Start("c.csv", By::kUser);
  EXPECT_EQ(host.saveQuestions.size(), 1u);
  host.AnswerSave("");
  // Reloading itself, the page is still refused.
  rules.PageCommitted(view);
  EXPECT_TRUE(Start("c.csv", By::kPage)->cancelled);
  EXPECT_EQ(host.questions.size(), 1u);
  view.Load("http://demo.brenvale.example/next");
  rules.PageCommitted(view);
  Start("d.csv", By::kPage);
  EXPECT_EQ(host.questions.size(), 2u);
}

}  // namespace
