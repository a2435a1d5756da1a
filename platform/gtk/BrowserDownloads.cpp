#include "platform/gtk/BrowserDownloads.h"

#include <gtkmm.h>

#include <string>

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/gtk/BrowserDownloadWindow.h"
#include "platform/gtk/BrowserWindows.h"
#include "platform/gtk/FormImpl.h"

namespace platform::gtk {

namespace {

std::string StartFolder() {
  const char* downloads = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  if (downloads && g_file_test(downloads, G_FILE_TEST_IS_DIR)) return downloads;
  return g_get_home_dir();
}

// The suggested name, or "name (2).ext" and so on when a file of that name is there already,
// so that accepting the proposal never replaces anything.
std::string FreeName(const std::string& folder, const std::string& suggested) {
  const auto dot = suggested.rfind('.');
  const bool hasExtension = dot != std::string::npos && dot > 0;
  const std::string stem = hasExtension ? suggested.substr(0, dot) : suggested;
  const std::string extension = hasExtension ? suggested.substr(dot) : "";
  std::string name = suggested;
  for (int n = 2; g_file_test(Glib::build_filename(folder, name).c_str(), G_FILE_TEST_EXISTS);
       ++n) {
    name = stem + " (" + std::to_string(n) + ")" + extension;
  }
  return name;
}

// A name from the server may carry a path or nothing usable; only its last part is proposed.
std::string SafeName(const char* suggested) {
  std::string name = suggested ? suggested : "";
  const auto slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") name = "下载文件";
  return name;
}

// The save dialog and the progress window outlive the page's own windows, which a script may
// close at any moment, so they belong to the main window; an empty window opened only for the
// download goes.
Gtk::Window* OwnerOf(WebKitDownload* download) {
  if (WebKitWebView* view = webkit_download_get_web_view(download)) CloseIfBlank(view);
  TForm* mainForm = Application ? Application->MainForm() : nullptr;
  return mainForm ? mainForm->impl().window : nullptr;
}

void AskWhere(WebKitDownload* download, const std::string& suggested) {
  Gtk::Window* owner = OwnerOf(download);
  auto* dialog = new Gtk::FileChooserDialog("另存为", Gtk::FILE_CHOOSER_ACTION_SAVE);
  if (owner) dialog->set_transient_for(*owner);
  dialog->set_modal(true);
  dialog->add_button("取消", Gtk::RESPONSE_CANCEL);
  dialog->add_button("保存", Gtk::RESPONSE_ACCEPT);
  dialog->set_default_response(Gtk::RESPONSE_ACCEPT);
  const std::string folder = StartFolder();
  dialog->set_current_folder(folder);
  dialog->set_current_name(FreeName(folder, suggested));
  // The toolkit's own question would come in the desktop's language; ours is in Chinese.
  dialog->set_do_overwrite_confirmation(true);
  dialog->signal_confirm_overwrite().connect([dialog] {
    const std::string name = Glib::path_get_basename(dialog->get_filename());
    return ShowMessageBox("文件“" + name + "”已经存在。要替换它吗？", "另存为",
                          mbOKCancel | mbIconInformation) == idOK
               ? Gtk::FILE_CHOOSER_CONFIRMATION_ACCEPT_FILENAME
               : Gtk::FILE_CHOOSER_CONFIRMATION_SELECT_AGAIN;
  });
  g_object_ref(download);
  dialog->signal_response().connect([dialog, download, owner](int response) {
    const std::string path = response == Gtk::RESPONSE_ACCEPT ? dialog->get_filename() : "";
    dialog->hide();
    Glib::signal_idle().connect_once([dialog] { delete dialog; });
    if (path.empty()) {
      webkit_download_cancel(download);
    } else {
      // The user has agreed to replace an existing file in the box above.
      webkit_download_set_allow_overwrite(download, TRUE);
      webkit_download_set_destination(download, Glib::filename_to_uri(path).c_str());
      new DownloadWindow(download, path, owner);
    }
    g_object_unref(download);
  });
  dialog->show();
}

gboolean OnDecideDestination(WebKitDownload* download, gchar* suggested, gpointer) {
  AskWhere(download, SafeName(suggested));
  return TRUE;
}

void OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(OnDecideDestination), nullptr);
}

}  // namespace

void WatchDownloads(WebKitWebContext* context) {
  g_signal_connect(context, "download-started", G_CALLBACK(OnDownloadStarted), nullptr);
}

}  // namespace platform::gtk
