#include "platform/gtk/BrowserDownloads.h"

#include <gtkmm.h>

#include <memory>
#include <string>

#include "platform/Application.h"
#include "platform/gtk/BrowserDownloadWindow.h"
#include "platform/gtk/BrowserView.h"
#include "platform/gtk/BrowserWindows.h"
#include "platform/gtk/FormWindow.h"

namespace platform::gtk {

namespace {

// The save dialog and the progress window outlive the page's own windows, which a script may
// close at any moment, so they belong to the main window.
Gtk::Window* MainWindow() {
  TForm* mainForm = Application ? Application->MainForm() : nullptr;
  return mainForm ? &WindowOf(*mainForm) : nullptr;
}

class EngineDownload : public layer::Download {
 public:
  explicit EngineDownload(WebKitDownload* download)
      : download_(WEBKIT_DOWNLOAD(g_object_ref(download))) {}
  ~EngineDownload() override { g_object_unref(download_); }

  void SaveTo(const std::string& path) override {
    // The user has agreed to replace an existing file when asked where it goes.
    webkit_download_set_allow_overwrite(download_, TRUE);
    webkit_download_set_destination(download_, Glib::filename_to_uri(path).c_str());
    new DownloadWindow(download_, path, MainWindow());
  }
  void Cancel() override { webkit_download_cancel(download_); }

 private:
  WebKitDownload* download_;
};

gboolean OnDecideDestination(WebKitDownload* download, gchar* suggested, gpointer) {
  WebKitWebView* page = webkit_download_get_web_view(download);
  BrowserView* view = page ? BrowserView::Of(page) : nullptr;
  if (!view) {
    webkit_download_cancel(download);
    return TRUE;
  }
  // An empty window opened only for the download goes.
  CloseIfBlank(page);
  view->Rules().DownloadStarted(std::make_shared<EngineDownload>(download),
                                suggested ? suggested : "");
  return TRUE;
}

void OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(OnDecideDestination), nullptr);
}

}  // namespace

Gtk::Window* DownloadOwner() { return MainWindow(); }

void WatchDownloads(WebKitWebContext* context) {
  g_signal_connect(context, "download-started", G_CALLBACK(OnDownloadStarted), nullptr);
}

}  // namespace platform::gtk
