// The browser component inside the program: new windows, addresses outside the service,
// downloads, printing, keys, permissions and failed loads, against the fixture service.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtk/gtkunixprint.h>

#include <fstream>
#include <iterator>

#include "BrowserKit.h"
#include "platform/gtk/FormWindow.h"
#include "shell/unMainForm.h"

namespace fs = std::filesystem;

namespace {

const std::string kDemo = "http://demo.brenvale.example";
const std::string kCaption = "Brenvale在线进销存";

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using Browser = BrowserKit;

TEST_F(Browser, TheBlankStartIsNeverTwoStepsBackFromTheService) {
  // The engine starts on a blank page before the form asks for one. Whether a blank page is kept
  // behind the service depends on how soon the service answers, but it is never kept twice.
  WebKitBackForwardList* history = webkit_web_view_get_back_forward_list(MainView());
  GList* back = webkit_back_forward_list_get_back_list(history);
  EXPECT_LE(g_list_length(back), 1u);
  for (GList* item = back; item; item = item->next) {
    EXPECT_STREQ(webkit_back_forward_list_item_get_uri(WEBKIT_BACK_FORWARD_LIST_ITEM(item->data)),
                 "about:blank");
  }
  g_list_free(back);
}

TEST_F(Browser, PageWindowsOpenUsableAndTitledTalkToTheOpenerAndCloseOnRequest) {
  GdkRectangle screen;
  gdk_monitor_get_workarea(gdk_display_get_primary_monitor(gdk_display_get_default()), &screen);
  const int screenWidth = screen.width;
  const struct {
    std::string click;
    std::string opener;
    int width;
    int height;
  } cases[] = {
      {"open", "窗口", 420, 310},  // window.open with a size
      // A link with a target has no opener, as the web platform decides, and names no size:
      // the window takes its opener's, as far as the screen allows.
      {"blank", "none", 0, 0},
  };
  Open(kDemo + "/windows");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.click);
    Evaluate(MainView(), "document.body.dataset.child = ''");
    Click(MainView(), c.click);
    ASSERT_TRUE(WaitFor([] { return NewWindowViews().size() == 1; }));
    WebKitWebView* child = NewWindowViews().front();
    // A working opener: the new page reads and writes its opener's document.
    EXPECT_TRUE(WaitFor([&] { return Saw("REPORT opener=" + c.opener); }));
    if (c.opener != "none") {
      EXPECT_EQ(Evaluate(MainView(), "document.body.dataset.child"), "hello");
    }
    auto* window = Glib::wrap(GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(child))));
    // Titled with its page's title, so that the user can tell the windows apart.
    EXPECT_TRUE(WaitFor([&] { return window->get_title() == "弹出窗口"; }));
    if (c.width) {
      EXPECT_TRUE(WaitFor([&] {
        return gtk_widget_get_allocated_width(GTK_WIDGET(child)) == c.width &&
               gtk_widget_get_allocated_height(GTK_WIDGET(child)) == c.height;
      }));
    } else {
      EXPECT_TRUE(WaitFor([&] {
        const int width = window->get_width();
        return width >= screenWidth * 8 / 10 && width <= screenWidth * 9 / 10;
      })) << window->get_width();
    }
    GWeakRef view;
    g_weak_ref_init(&view, child);
    Start(child, "window.close()");
    EXPECT_TRUE(WaitFor([] { return NewWindowViews().empty(); }));
    // Gone with its window: a view that lived on would keep its page in the page process, a
    // little more memory with every window of the day.
    EXPECT_TRUE(WaitFor([&] {
      GObject* alive = static_cast<GObject*>(g_weak_ref_get(&view));
      if (alive) g_object_unref(alive);
      return alive == nullptr;
    }));
    g_weak_ref_clear(&view);
  }
  EXPECT_EQ(fmMainForm->EmbeddedWB1.LocationURL(), kDemo + "/windows");
  EXPECT_EQ(fmMainForm->Caption(), kCaption);
}

TEST_F(Browser, AddressesOutsideTheServiceGoToTheDefaultBrowserAndThePageStays) {
  const struct {
    std::string click;
    std::string url;
  } cases[] = {
      {"outside", "http://elsewhere.example/page"},
      {"outside-blank", "http://elsewhere.example/blank"},
      {"open-outside", "http://elsewhere.example/opened"},
  };
  Open(kDemo + "/windows");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.click);
    Click(MainView(), c.click);
    ASSERT_TRUE(WaitFor([&] {
      const auto urls = Launched();
      return !urls.empty() && urls.back() == c.url;
    }));
    EXPECT_TRUE(NewWindowViews().empty());
    EXPECT_EQ(fmMainForm->EmbeddedWB1.LocationURL(), kDemo + "/windows");
    EXPECT_FALSE(Saw("GET " + c.url));
  }
  EXPECT_EQ(Launched().size(), std::size(cases));
  EXPECT_TRUE(boxes_.empty());
}

// Answers the save dialog when it appears: checks what it proposes, then types `name` (or keeps
// the proposal) and presses the button.
struct SaveAnswer {
  std::string proposed;
  std::string folder;
  std::string title;
};

SaveAnswer AnswerSaveDialog(const std::string& name, int response) {
  SaveAnswer seen;
  Gtk::FileChooserDialog* dialog = nullptr;
  EXPECT_TRUE(WaitFor(
      [&] { return (dialog = BrowserKit::VisibleWindow<Gtk::FileChooserDialog>()) != nullptr; }));
  if (!dialog) return seen;
  seen.proposed = dialog->get_current_name();
  seen.folder = dialog->get_current_folder();
  seen.title = dialog->get_title();
  if (!name.empty()) dialog->set_current_name(name);
  gtk_button_clicked(
      GTK_BUTTON(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog->gobj()), response)));
  return seen;
}

TEST_F(Browser, ExportAsksWhereSavesUnderTheChosenNameAndNeverOverwritesSilently) {
  Open(kDemo + "/windows");
  fs::remove_all(Downloads());
  fs::create_directories(Downloads());

  Click(MainView(), "export");
  const SaveAnswer first = AnswerSaveDialog("", GTK_RESPONSE_ACCEPT);
  EXPECT_EQ(first.title, "另存为");
  EXPECT_EQ(first.proposed, "报表.xlsx");
  EXPECT_EQ(fs::path(first.folder), Downloads());
  ASSERT_TRUE(
      WaitFor([&] { return Contents(Downloads() / "报表.xlsx") == "PK\x03\x04 export 1"; }));
  Gtk::Window* progress = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (progress = VisibleWindowTitled("下载文件")) != nullptr; }));
  progress->hide();
  // The page stays, and no error page takes its place.
  EXPECT_EQ(fmMainForm->EmbeddedWB1.LocationURL(), kDemo + "/windows");
  EXPECT_EQ(Evaluate(MainView(), "document.title"), "窗口");

  // The same name again: the dialog proposes a free one; typing the taken one asks first, and
  // declining leaves the first file as it was.
  Click(MainView(), "export");
  const SaveAnswer second = AnswerSaveDialog("报表.xlsx", GTK_RESPONSE_ACCEPT);
  EXPECT_EQ(second.proposed, "报表 (2).xlsx");
  ASSERT_TRUE(WaitFor([&] { return !boxes_.empty(); }));
  EXPECT_EQ(boxes_[0].text, "文件“报表.xlsx”已经存在。要替换它吗？");
  AnswerSaveDialog("报表 (2).xlsx", GTK_RESPONSE_ACCEPT);
  EXPECT_TRUE(
      WaitFor([&] { return Contents(Downloads() / "报表 (2).xlsx") == "PK\x03\x04 export 2"; }));
  EXPECT_EQ(Contents(Downloads() / "报表.xlsx"), "PK\x03\x04 export 1");
  EXPECT_EQ(boxes_.size(), 1u);

  // Cancelling the dialog saves nothing.
  Click(MainView(), "export");
  AnswerSaveDialog("", GTK_RESPONSE_CANCEL);
  WaitFor([] { return false; }, 300);
  EXPECT_EQ(std::distance(fs::directory_iterator(Downloads()), fs::directory_iterator()), 2);

  // An export opened in a window of its own leaves no empty window behind.
  Click(MainView(), "open-export");
  const SaveAnswer fromWindow = AnswerSaveDialog("", GTK_RESPONSE_ACCEPT);
  EXPECT_EQ(fromWindow.proposed, "报表 (3).xlsx");
  EXPECT_TRUE(WaitFor([] { return NewWindowViews().empty(); }));
  EXPECT_TRUE(WaitFor([&] { return fs::exists(Downloads() / "报表 (3).xlsx"); }));
}

// Closes every print dialog as soon as it shows, counting them; the dialog runs its own loop.
class PrintDialogs {
 public:
  PrintDialogs() {
    timer_ = Glib::signal_timeout().connect(
        [this] {
          if (auto* dialog = BrowserKit::VisibleWindow<Gtk::Dialog>();
              dialog && GTK_IS_PRINT_UNIX_DIALOG(dialog->gobj())) {
            ++shown_;
            dialog->response(Gtk::RESPONSE_CANCEL);
          }
          return true;
        },
        50);
  }
  ~PrintDialogs() { timer_.disconnect(); }
  int shown() const { return shown_; }

 private:
  sigc::connection timer_;
  int shown_ = 0;
};

TEST_F(Browser, KeysReloadGoBackAndForthZoomFindAndPrint) {
  Open(kDemo + "/windows");
  Open(kDemo + "/print");
  WebKitWebView* view = MainView();
  const auto page = [] { return fmMainForm->EmbeddedWB1.LocationURL(); };
  const auto zoom = [view] { return webkit_web_view_get_zoom_level(view); };

  const auto loads = Count("LOADED " + kDemo + "/print");
  for (guint key : {GDK_KEY_F5, GDK_KEY_r}) {
    Press(key, key == GDK_KEY_r ? GDK_CONTROL_MASK : GdkModifierType(0));
    ASSERT_TRUE(WaitFor([&] { return Count("LOADED " + kDemo + "/print") > loads; })) << key;
  }

  const struct {
    guint key;
    double level;
  } zooms[] = {{GDK_KEY_plus, 1.1}, {GDK_KEY_plus, 1.25}, {GDK_KEY_minus, 1.1},
               {GDK_KEY_0, 1.0},    {GDK_KEY_minus, 0.9}, {GDK_KEY_KP_0, 1.0}};
  for (const auto& z : zooms) {
    Press(z.key, GDK_CONTROL_MASK);
    EXPECT_DOUBLE_EQ(zoom(), z.level) << gdk_keyval_name(z.key);
  }
  GdkEvent* wheel = gdk_event_new(GDK_SCROLL);
  wheel->scroll.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(view))));
  wheel->scroll.direction = GDK_SCROLL_UP;
  wheel->scroll.state = GDK_CONTROL_MASK;
  gdk_event_set_device(
      wheel, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
  gtk_widget_event(GTK_WIDGET(view), wheel);
  gdk_event_free(wheel);
  EXPECT_DOUBLE_EQ(zoom(), 1.1);

  Press(GDK_KEY_Left, GDK_MOD1_MASK);
  EXPECT_TRUE(WaitFor([&] { return page() == kDemo + "/windows"; }));
  Press(GDK_KEY_Right, GDK_MOD1_MASK);
  EXPECT_TRUE(WaitFor([&] { return page() == kDemo + "/print"; }));

  Press(GDK_KEY_f, GDK_CONTROL_MASK);
  auto* focus = platform::gtk::WindowOf(*fmMainForm).get_focus();
  EXPECT_TRUE(focus && GTK_IS_SEARCH_ENTRY(focus->gobj()));

  PrintDialogs dialogs;
  Press(GDK_KEY_p, GDK_CONTROL_MASK);
  EXPECT_TRUE(WaitFor([&] { return dialogs.shown() == 1; }));
  Start(view, "document.getElementById('print').click()");
  EXPECT_TRUE(WaitFor([&] { return dialogs.shown() == 2; }));
  EXPECT_EQ(fmMainForm->Caption(), kCaption);
}

TEST_F(Browser, PermissionsAreRefusedWithoutAsking) {
  Open(kDemo + "/permissions");
  EXPECT_TRUE(WaitFor([&] { return Saw("REPORT notification=denied"); }));
  EXPECT_TRUE(WaitFor([&] { return Saw("REPORT geolocation=denied"); }));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(Browser, AGatewaysWordThatTheServiceIsDownBecomesOurPageAndTheServicesOwnAnswersShow) {
  const struct {
    int status;
    bool ours;
  } cases[] = {{502, true}, {504, true}, {500, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    const std::string url = kDemo + "/gateway/" + std::to_string(c.status);
    fmMainForm->EmbeddedWB1.Navigate(url);
    const std::string title = c.ours ? "无法打开网页" : "服务内部错误";
    ASSERT_TRUE(WaitFor([&] { return Evaluate(MainView(), "document.title") == title; }));
    EXPECT_EQ(fmMainForm->EmbeddedWB1.LocationURL(), url);
    if (c.ours) {
      EXPECT_EQ(Evaluate(MainView(), "document.getElementById('reason').textContent"),
                "服务暂时无法访问：代理服务器或网关没有得到服务的回应。请稍后重试。");
      EXPECT_EQ(Evaluate(MainView(), "document.getElementById('retry').textContent"), "重试");
      EXPECT_EQ(Evaluate(MainView(), "document.querySelector('.detail').textContent"),
                c.status == 502 ? "HTTP 502 Bad Gateway" : "HTTP 504 Gateway Timeout");
    }
  }
  EXPECT_TRUE(boxes_.empty());
}

// Without the service: the proxy refuses every connection, and one name resolves nowhere.
class FailedLoad : public BrowserKit {
 protected:
  void SetUp() override {
    port_ = ClosedPort();
    setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(port_)).c_str(), 1);
    setenv("no_proxy", "nowhere.invalid", 1);
    BrowserKit::SetUp();
  }
  void TearDown() override {
    BrowserKit::TearDown();
    if (late_ > 0) {
      kill(late_, SIGTERM);
      waitpid(late_, nullptr, 0);
    }
    unlink(events_.c_str());
  }
  bool WithService() const override { return false; }

  // The fixture service, started late on the port the proxy setting names.
  void StartServiceLate() {
    const std::string port = std::to_string(port_);
    late_ = fork();
    if (late_ == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      execlp("python3", "python3", QUOVASTA_SERVICE_SCRIPT, "--events", events_.c_str(), "--port",
             port.c_str(), "--lifetime", "60", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  bool LateServiceSaw(const std::string& event) const {
    std::ifstream in(events_);
    for (std::string line; std::getline(in, line);) {
      if (line == event) return true;
    }
    return false;
  }

  static int ClosedPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    close(probe);
    return ntohs(address.sin_port);
  }

  int port_ = 0;
  pid_t late_ = -1;
  std::string events_ = "/tmp/quovasta-late-events-" + std::to_string(getpid());
};

TEST_F(FailedLoad, ShowsOurPageWithTheAddressTheReasonAndRetry) {
  const struct {
    std::string url;
    std::string reason;
  } cases[] = {
      {kDemo + "/", "服务器拒绝了连接。服务可能暂时停止，请稍后重试。"},
      {"http://nowhere.invalid/",
       "找不到该网址的服务器。请检查网址是否正确，以及电脑是否已连接网络。"},
  };
  // Looking a name up must not leave the machine: that case runs only in a network of its own.
  const bool privateNetwork = std::getenv("QUOVASTA_PRIVATE_NETWORK") != nullptr;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    if (c.url != kDemo + "/" && !privateNetwork) continue;
    if (c.url != kDemo + "/") fmMainForm->EmbeddedWB1.Navigate(c.url);
    ASSERT_TRUE(WaitFor([&] { return Evaluate(MainView(), "document.title") == "无法打开网页"; }));
    EXPECT_EQ(Evaluate(MainView(), "document.querySelector('.address').textContent"), c.url);
    EXPECT_EQ(Evaluate(MainView(), "document.getElementById('reason').textContent"), c.reason);
    EXPECT_EQ(Evaluate(MainView(), "document.getElementById('retry').textContent"), "重试");
    EXPECT_EQ(fmMainForm->EmbeddedWB1.LocationURL(), c.url);
    Evaluate(MainView(), "document.title = ''");
  }
  EXPECT_EQ(fmMainForm->Caption(), kCaption);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(FailedLoad, RetryLoadsThePageOnceTheServiceIsUp) {
  ASSERT_TRUE(WaitFor([&] { return Evaluate(MainView(), "document.title") == "无法打开网页"; }));
  StartServiceLate();
  // Pressed until the service answers: it needs a moment to listen.
  EXPECT_TRUE(WaitFor([&] {
    if (Evaluate(MainView(), "document.title") == "无法打开网页") {
      Start(MainView(), "document.getElementById('retry').click()");
      WaitFor([] { return false; }, 200);
    }
    return LateServiceSaw("LOADED " + kDemo + "/");
  }));
  EXPECT_EQ(fmMainForm->EmbeddedWB1.LocationURL(), kDemo + "/");
}

}  // namespace
