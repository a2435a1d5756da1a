/*
 * Shows one small window for each download, with the file name, a progress bar, a state line and
 * buttons. The window follows the download's progress, failed and finished signals. It holds its
 * own reference to the download. Once hidden, whether by the user or after a failure, it deletes
 * itself on the next idle. After a finish it offers to open the containing folder.
 */
#include "platform/gtk/BrowserDownloadWindow.h"

#include "platform/Dialogs.h"
#include "platform/PlatformLayer.h"
#include "platform/browser/Texts.h"

namespace platform::gtk {

namespace {

namespace text = browser::text;

// Only a destination error gets the cannot-write reason; every other error reads as a broken
// connection.
std::string ReasonFor(const GError* error) {
  if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_DESTINATION)) {
    return text::kCannotWriteThere;
  }
  return text::kConnectionBroke;
}

}  // namespace

DownloadWindow::DownloadWindow(WebKitDownload* download, const std::string& path,
                               Gtk::Window* owner)
    : download_(WEBKIT_DOWNLOAD(g_object_ref(download))), path_(path) {
  set_title(text::kDownloadedFile);
  get_style_context()->add_class("form");
  set_resizable(false);
  set_default_size(360, -1);
  if (owner) set_transient_for(*owner);
  set_position(Gtk::WIN_POS_CENTER_ON_PARENT);

  name_.set_text(Glib::path_get_basename(path_));
  name_.set_xalign(0);
  name_.set_ellipsize(Pango::ELLIPSIZE_MIDDLE);
  state_.set_text(text::kDownloading);
  state_.set_xalign(0);
  buttons_.pack_end(cancel_, Gtk::PACK_SHRINK);
  buttons_.pack_end(close_, Gtk::PACK_SHRINK);
  buttons_.pack_end(folder_, Gtk::PACK_SHRINK);
  box_.set_border_width(12);
  box_.pack_start(name_, Gtk::PACK_SHRINK);
  box_.pack_start(bar_, Gtk::PACK_SHRINK);
  box_.pack_start(state_, Gtk::PACK_SHRINK);
  box_.pack_start(buttons_, Gtk::PACK_SHRINK);
  add(box_);
  show_all();
  // show_all shows every child, so the folder and close buttons are hidden again until Finished
  // shows them.
  folder_.hide();
  close_.hide();

  cancel_.signal_clicked().connect([this] { webkit_download_cancel(download_); });
  close_.signal_clicked().connect([this] { hide(); });
  folder_.signal_clicked().connect([this] {
    layer::TheBrowserHost().OpenWithDefaultApplication(
        Glib::filename_to_uri(Glib::path_get_dirname(path_)),
        [] { ShowMessageBox(text::kCannotOpenFolder, text::kDownloadedFile, mbOK | mbIconStop); });
  });
  // Closing the window of a running download cancels it: nothing goes on unseen.
  signal_hide().connect([this] {
    if (!ended_) webkit_download_cancel(download_);
    // Deletion waits for idle so the object is not destroyed inside its own hide signal.
    Glib::signal_idle().connect_once([this] { delete this; });
  });

  g_signal_connect(download_, "notify::estimated-progress",
                   G_CALLBACK(+[](WebKitDownload*, GParamSpec*, gpointer window) {
                     static_cast<DownloadWindow*>(window)->Progress();
                   }),
                   this);
  g_signal_connect(download_, "failed",
                   G_CALLBACK(+[](WebKitDownload*, GError* error, gpointer window) {
                     static_cast<DownloadWindow*>(window)->Failed(error);
                   }),
                   this);
  g_signal_connect(download_, "finished", G_CALLBACK(+[](WebKitDownload*, gpointer window) {
                     static_cast<DownloadWindow*>(window)->Finished();
                   }),
                   this);
}

DownloadWindow::~DownloadWindow() {
  // Handlers are disconnected first, so no later signal of the download reaches a deleted window.
  g_signal_handlers_disconnect_by_data(download_, this);
  g_object_unref(download_);
}

void DownloadWindow::Progress() {
  bar_.set_fraction(webkit_download_get_estimated_progress(download_));
}

void DownloadWindow::Failed(const GError* error) {
  failed_ = true;
  ended_ = true;
  // A cancel by the user, from the button or by closing the window, ends with no message box.
  if (!g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER)) {
    ShowMessageBox(text::DownloadFailed(Glib::path_get_basename(path_), ReasonFor(error)),
                   text::kDownloadedFile, mbOK | mbIconStop);
  }
  // ended_ is already set, so the hide handler only schedules deletion and does not cancel again.
  hide();
}

void DownloadWindow::Finished() {
  ended_ = true;
  // A finish that follows a failure leaves the window as Failed left it.
  if (failed_) return;
  bar_.set_fraction(1.0);
  state_.set_text(text::kDownloaded);
  cancel_.hide();
  folder_.show();
  close_.show();
  folder_.grab_focus();
}

}  // namespace platform::gtk
