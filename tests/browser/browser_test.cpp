// The browser component inside the program: new windows, addresses outside the service,
// downloads, printing, keys, permissions and failed loads, against the fixture service.
#include <fstream>
#include <iterator>

#include "BrowserKit.h"
#include "platform/gtk/FormImpl.h"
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

TEST_F(Browser, PageWindowsOpenInProgramWindowsThatTalkToTheOpenerAndCloseOnRequest) {
  const struct {
    std::string click;
    std::string opener;
    int width;
    int height;
  } cases[] = {
      {"open", "窗口", 420, 310},  // window.open with a size
      // A link with a target has no opener, as the web platform decides.
      {"blank", "none", 0, 0},
  };
  Open(kDemo + "/windows");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.click);
    Start(MainView(),
          "document.body.dataset.child = ''; document.getElementById('" + c.click + "').click()");
    ASSERT_TRUE(WaitFor([] { return NewWindowViews().size() == 1; }));
    WebKitWebView* child = NewWindowViews().front();
    // A working opener: the new page reads and writes its opener's document.
    EXPECT_TRUE(WaitFor([&] { return Saw("REPORT opener=" + c.opener); }));
    if (c.opener != "none") {
      EXPECT_EQ(Evaluate(MainView(), "document.body.dataset.child"), "hello");
    }
    auto* window = Glib::wrap(GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(child))));
    EXPECT_EQ(window->get_title(), kCaption);
    if (c.width) {
      EXPECT_TRUE(WaitFor([&] {
        return gtk_widget_get_allocated_width(GTK_WIDGET(child)) == c.width &&
               gtk_widget_get_allocated_height(GTK_WIDGET(child)) == c.height;
      }));
    }
    Start(child, "window.close()");
    EXPECT_TRUE(WaitFor([] { return NewWindowViews().empty(); }));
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
    Start(MainView(), "document.getElementById('" + c.click + "').click()");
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
  EXPECT_TRUE(BrowserKit::WaitFor(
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

  Start(MainView(), "document.getElementById('export').click()");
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
  Start(MainView(), "document.getElementById('export').click()");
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
  Start(MainView(), "document.getElementById('export').click()");
  AnswerSaveDialog("", GTK_RESPONSE_CANCEL);
  WaitFor([] { return false; }, 300);
  EXPECT_EQ(std::distance(fs::directory_iterator(Downloads()), fs::directory_iterator()), 2);
}

}  // namespace
