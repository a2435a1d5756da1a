// The main form against the pages of a compromised service: nothing outside the service shows
// inside the window, and no page can flood or trap the user. The user's own clicks go through
// the display, as a person's would.
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "BrowserKit.h"
#include "platform/gtk/BrowserView.h"
#include "platform/gtk/FormWindow.h"
#include "shell/ServiceAddress.h"
#include "shell/unMainForm.h"

namespace fs = std::filesystem;

namespace {

const std::string kDemo = "http://demo.brenvale.example";
const std::string kBlockedSite =
    "已阻止网页自行打开外部网站“evil.test”。外部网站只在您点击链接时用默认浏览器打开。";

using Hostile = BrowserKit;

std::vector<std::string> Notices(WebKitWebView* view) {
  return platform::gtk::BrowserView::Of(view)->Notices().Notices();
}

bool HasNotice(WebKitWebView* view, const std::string& notice) {
  const auto notices = Notices(view);
  return std::find(notices.begin(), notices.end(), notice) != notices.end();
}

std::vector<Gtk::Window*> PageDialogs() {
  std::vector<Gtk::Window*> dialogs;
  for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
    if (window->get_visible() && window->get_title() == "来自网页的消息") dialogs.push_back(window);
  }
  return dialogs;
}

// Idles a while, for what should not happen to show that it does not.
void Linger(int milliseconds = 700) {
  WaitFor([] { return false; }, milliseconds);
}

TEST_F(Hostile, NoKindOfNavigationShowsAnOutsideSiteInsideTheWindow) {
  const struct {
    std::string page;
    std::string notice;
  } cases[] = {
      {"/hostile/redirect", kBlockedSite},
      {"/hostile/script", kBlockedSite},
      {"/hostile/backslash", kBlockedSite},
      {"/hostile/form-get", kBlockedSite},
      {"/hostile/form-post", "已阻止网页向外部网站“evil.test”提交数据。"},
      {"/hostile/frame-top", kBlockedSite},
      {"/hostile/outside-frame", kBlockedSite},
  };
  Open(kDemo + "/windows");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    // The user closes the last case's notice, so that each case has to say its own.
    platform::gtk::BrowserView::Of(MainView())->Notices().response(Gtk::RESPONSE_CLOSE);
    ASSERT_TRUE(Notices(MainView()).empty());
    fmMainForm->EmbeddedWB1.Navigate(kDemo + c.page);
    EXPECT_TRUE(WaitFor([&] { return HasNotice(MainView(), c.notice); }));
    Linger(300);
    EXPECT_EQ(HostOf(fmMainForm->EmbeddedWB1.LocationURL()), "demo.brenvale.example");
  }
  for (const std::string& event : Events()) {
    EXPECT_EQ(event.find("evil.test"), std::string::npos) << event;
  }
  EXPECT_TRUE(Launched().empty());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(Hostile, OnlyARealClickLaunchesAnotherProgramAndOnlyOnce) {
  Open(kDemo + "/hostile/launches");
  ASSERT_TRUE(WaitFor([&] { return Saw("REPORT launches=tried"); }));
  Linger();
  EXPECT_TRUE(Launched().empty());
  EXPECT_TRUE(HasNotice(MainView(), kBlockedSite));

  Open(kDemo + "/hostile/launch-button");
  Click(MainView(), "go");
  ASSERT_TRUE(WaitFor([&] { return !Launched().empty(); }));
  Linger();
  // The mail client gets the address and subject, never a file to attach.
  EXPECT_EQ(Launched(), std::vector<std::string>{"mailto:x@evil.test?subject=hi"});
}

TEST_F(Hostile, PopUpsNeedAClickAndStopAtAFew) {
  Open(kDemo + "/hostile/popups");
  ASSERT_TRUE(WaitFor([&] { return Saw("REPORT popups=tried"); }));
  Linger();
  EXPECT_TRUE(NewWindowViews().empty());
  EXPECT_TRUE(HasNotice(MainView(), "已阻止网页自行打开新窗口。"));

  Open(kDemo + "/hostile/popup-button");
  for (int click = 1; click <= 6; ++click) {
    Click(MainView(), "go");
    const std::size_t expected = std::min(click, platform::browser::BrowserRules::kMostWindows);
    EXPECT_TRUE(WaitFor([&] { return NewWindowViews().size() == expected; })) << click;
    // The new window must not cover the button for the next click.
    for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
      if (window != &platform::gtk::WindowOf(*fmMainForm)) window->iconify();
    }
  }
  Linger();
  EXPECT_EQ(NewWindowViews().size(), 4u);
  EXPECT_TRUE(HasNotice(MainView(), "已阻止网页再打开新窗口：最多同时打开 4 个窗口。"));
}

TEST_F(Hostile, ADialogLoopCanBeStoppedAndNeverHoldsUpTheCloseBox) {
  fmMainForm->EmbeddedWB1.Navigate(kDemo + "/hostile/alerts");
  Gtk::Dialog* dialog = nullptr;
  ASSERT_TRUE(WaitFor([&] { return PageDialogs().size() == 1; }));
  // The first box offers nothing more; closing the main window still asks the exit question.
  ASSERT_EQ(PageDialogs().size(), 1u);
  fmMainForm->Close();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "确定要退出系统吗？");
  EXPECT_TRUE(fmMainForm->Visible());
  dialog = dynamic_cast<Gtk::Dialog*>(PageDialogs().front());
  ASSERT_NE(dialog, nullptr);
  dialog->response(Gtk::RESPONSE_OK);
  // From the second box on, the user can stop the page's boxes.
  Gtk::CheckButton* stop = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    for (Gtk::Window* window : PageDialogs()) {
      for (Gtk::Widget* child :
           static_cast<Gtk::Dialog*>(window)->get_content_area()->get_children()) {
        if (auto* check = dynamic_cast<Gtk::CheckButton*>(child)) {
          stop = check;
          dialog = static_cast<Gtk::Dialog*>(window);
        }
      }
    }
    return stop != nullptr;
  }));
  EXPECT_EQ(stop->get_label(), "禁止此网页再显示对话框");
  stop->set_active(true);
  dialog->response(Gtk::RESPONSE_OK);
  EXPECT_TRUE(WaitFor([&] { return Saw("REPORT alerts=done"); }));
  Linger();
  EXPECT_TRUE(PageDialogs().empty());
}

TEST_F(Hostile, DownloadsNoClickStartedWaitBehindOneQuestion) {
  fs::remove_all(Downloads());
  fs::create_directories(Downloads());
  // The page never finishes loading while its downloads wait.
  fmMainForm->EmbeddedWB1.Navigate(kDemo + "/hostile/downloads");
  Gtk::Window* question = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (question = VisibleWindowTitled("下载文件")) != nullptr; }));
  Linger();
  EXPECT_EQ(VisibleWindow<Gtk::FileChooserDialog>(), nullptr);
  int questions = 0;
  for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
    if (window->get_visible() && window->get_title() == "下载文件") ++questions;
  }
  EXPECT_EQ(questions, 1);
  static_cast<Gtk::Dialog*>(question)->response(Gtk::RESPONSE_CANCEL);
  Linger();
  EXPECT_EQ(VisibleWindow<Gtk::FileChooserDialog>(), nullptr);
  EXPECT_EQ(std::distance(fs::directory_iterator(Downloads()), fs::directory_iterator()), 0);
}

TEST_F(Hostile, AWebProcessWithoutItsSandboxIsSaidInTheWindow) {
  // These tests run without a session bus, so the engine runs its pages unsandboxed.
  EXPECT_TRUE(HasNotice(MainView(),
                        "安全提示：网页没有在沙盒中运行（没有可用的会话总线），"
                        "网页中的恶意代码更容易危害本机。"));
}

// A stored address is read as the engine reads it: one that is not the service's opens the demo
// and says so; one with a user name or password never shows them in the status bar.
struct StoredAddress {
  std::string stored;
  std::string opened;  // what the service sees
  std::string panel;
  bool refused;
};

void PrintTo(const StoredAddress& address, std::ostream* out) { *out << address.stored; }

// The main form over a settings file of the user's own that stores `value` as the service
// address.
class StoredAddressKit : public BrowserKit {
 protected:
  static void StoreAddressValue(const std::string& value) {
    fs::create_directories(Hive().parent_path());
    fs::permissions(Hive().parent_path(), fs::perms::owner_all);
    std::ofstream(Hive()) << "Windows Registry Editor Version 5.00\n\n"
                             "[HKEY_CURRENT_USER\\Software\\Vozod\\Ruzov\\2v3a5v7e9]\n"
                          << "\"QuovastaUrl\"=" << value << "\n";
  }
};

class StoredAddresses : public StoredAddressKit,
                        public ::testing::WithParamInterface<StoredAddress> {
 protected:
  void SetUp() override {
    StoreAddressValue("\"" + GetParam().stored + "\"");
    BrowserKit::SetUp();
  }
  std::string FirstEvent() const override { return GetParam().opened; }
};

TEST_P(StoredAddresses, OpenOnlyTheServiceAndNeverShowAPassword) {
  const StoredAddress& c = GetParam();
  EXPECT_EQ(fmMainForm->StatusBar1.PanelText(1), c.panel);
  const std::string notice =
      "设置中的进销存网址不是本服务的网址，已打开演示网址。双击状态栏可以重新设置。";
  EXPECT_EQ(HasNotice(MainView(), notice), c.refused);
  for (const std::string& event : Events()) {
    EXPECT_EQ(event.find("evil.test"), std::string::npos) << event;
    EXPECT_EQ(event.find("demo1234"), std::string::npos) << event;
  }
}

std::string NameOf(const ::testing::TestParamInfo<StoredAddress>& info) {
  static const char* const names[] = {"InTheDomain", "WithAPassword", "ReadAsTheEngineReadsIt",
                                      "OutsideTheDomain"};
  return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, StoredAddresses,
    ::testing::Values(StoredAddress{"http://shop.brenvale.example/erp",
                                    "LOADED http://shop.brenvale.example/erp",
                                    "进销存网址：http://shop.brenvale.example/erp", false},
                      StoredAddress{"http://demo:demo1234@shop.brenvale.example/",
                                    "LOADED http://shop.brenvale.example/",
                                    "进销存网址：http://shop.brenvale.example/", false},
                      StoredAddress{"http://evil.test\\\\@x.brenvale.example/",
                                    "LOADED " + kDemo + "/", "演示网址：" + kDemo, true},
                      StoredAddress{"http://elsewhere.test/brenvale.example",
                                    "LOADED " + kDemo + "/", "演示网址：" + kDemo, true}),
    NameOf);

// A settings file that cannot be used never keeps the user from the service: the demo opens and
// a notice over it says why.
struct PlantedSettings {
  const char* name;
  std::function<void(const fs::path& hive)> plant;
  std::function<std::string(const fs::path& hive)> notice;
};

void PrintTo(const PlantedSettings& planted, std::ostream* out) { *out << planted.name; }

class SettingsFiles : public BrowserKit, public ::testing::WithParamInterface<PlantedSettings> {
 protected:
  void SetUp() override {
    fs::create_directories(Hive().parent_path());
    fs::permissions(Hive().parent_path(), fs::perms::owner_all);
    GetParam().plant(Hive());
    BrowserKit::SetUp();
  }
  void TearDown() override {
    BrowserKit::TearDown();
    fs::permissions(Hive().parent_path(), fs::perms(0700));
    chown(Hive().parent_path().c_str(), getuid(), getgid());
    fs::remove_all(Hive().parent_path());
  }
};

TEST_P(SettingsFiles, ThatCannotBeUsedOpenTheDemoAndSaySo) {
  EXPECT_TRUE(HasNotice(MainView(), GetParam().notice(Hive()))) << Notices(MainView()).back();
  EXPECT_TRUE(boxes_.empty());
}

const std::string kStored =
    "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Vozod\\Ruzov\\2v3a5v7e9]"
    "\n\"QuovastaUrl\"=\"http://shop.brenvale.example/\"\n";

std::string Damaged(const fs::path& hive) {
  return "设置文件“" + hive.string() +
         "”已损坏，程序暂时使用默认设置。请修复或删除该文件后重新运行程序。";
}
std::string TooLarge(const fs::path& hive) {
  return "设置文件“" + hive.string() +
         "”大小异常（超过 16 MB），不是本程序的设置文件。程序暂时使用默认设置。";
}
std::string Untrusted(const fs::path& hive) {
  return "设置文件夹“" + hive.parent_path().string() +
         "”不属于当前用户，或其他用户也能修改其中的文件。为安全起见，程序不使用其中的设置，"
         "暂时使用默认设置。";
}

// A setting the store can read but the program cannot use stops nothing either: the error box
// says what is wrong, and the demo opens.
class StoredAddressOfAnotherType : public StoredAddressKit {
 protected:
  void SetUp() override {
    StoreAddressValue("dword:00000001");
    BrowserKit::SetUp();
  }
  std::string FirstEvent() const override { return "LOADED " + kDemo + "/"; }
};

TEST_F(StoredAddressOfAnotherType, SaysSoInTheErrorBoxAndOpensTheDemo) {
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Invalid data type for 'QuovastaUrl'");
  EXPECT_EQ(fmMainForm->StatusBar1.PanelText(1), "演示网址：" + kDemo);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, SettingsFiles,
    ::testing::Values(PlantedSettings{"Damaged",
                                      [](const fs::path& hive) {
                                        std::ofstream(hive, std::ios::binary)
                                            << kStored << std::string(1, '\0');
                                      },
                                      Damaged},
                      PlantedSettings{"Huge",
                                      [](const fs::path& hive) {
                                        std::ofstream(hive) << kStored;
                                        fs::resize_file(hive, 200ull << 30);
                                      },
                                      TooLarge},
                      PlantedSettings{"InAFolderOthersCanChange",
                                      [](const fs::path& hive) {
                                        std::ofstream(hive) << kStored;
                                        fs::permissions(hive.parent_path(), fs::perms(0777));
                                      },
                                      Untrusted},
                      PlantedSettings{"InAnotherUsersFolder",
                                      [](const fs::path& hive) {
                                        std::ofstream(hive) << kStored;
                                        ASSERT_EQ(chown(hive.parent_path().c_str(), 65534, 65534),
                                                  0);
                                      },
                                      Untrusted}),
    [](const ::testing::TestParamInfo<PlantedSettings>& info) {
      return std::string(info.param.name);
    });

}  // namespace
