/*
 * Implements the layer's BrowserHost on GTK: opening an address in the default application, page
 * dialogs and yes-or-no dialogs, the download folder and the save dialog. Each answer arrives
 * later through a callback, and each heap object made for it is freed once the answer has come.
 * TheBrowserHost hands out one instance, made on first use.
 */
#include <gtkmm.h>

#include <memory>
#include <string>

#include "platform/PlatformLayer.h"
#include "platform/browser/Texts.h"
#include "platform/gtk/BrowserDownloads.h"
#include "platform/gtk/BrowserView.h"

namespace platform::gtk {

namespace {

namespace text = browser::text;

struct Launch {
  std::function<void()> failed;
};

void Launched(GObject*, GAsyncResult* result, gpointer data) {
  // Owns the Launch allocated in OpenWithDefaultApplication, so it is freed on success and on
  // failure alike.
  std::unique_ptr<Launch> launch(static_cast<Launch*>(data));
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri_finish(result, &error)) return;
  g_error_free(error);
  // The failure callback is optional; an empty one is skipped.
  if (launch->failed) launch->failed();
}

class GtkBrowserHost : public layer::BrowserHost {
 public:
  void OpenWithDefaultApplication(const std::string& uri, std::function<void()> failed) override {
    auto display = Gdk::Display::get_default();
    GdkAppLaunchContext* context = gdk_display_get_app_launch_context(display->gobj());
    g_app_info_launch_default_for_uri_async(uri.c_str(), G_APP_LAUNCH_CONTEXT(context), nullptr,
                                            Launched, new Launch{std::move(failed)});
    g_object_unref(context);
  }

  void ShowPageDialog(layer::BrowserView& over, const layer::PageDialog& dialog,
                      std::function<void(const layer::PageDialogAnswer&)> answered) override {
    static_cast<BrowserView&>(over).OpenDialog(dialog, std::move(answered));
  }

  void Ask(const std::string& question, const std::string& caption,
           std::function<void(bool ok)> answered) override {
    layer::PageDialog dialog;
    dialog.title = caption;
    dialog.text = question;
    dialog.accept = text::kOK;
    dialog.reject = text::kCancel;
    new PageDialogWindow(
        dialog, DownloadOwner(),
        [answered = std::move(answered)](const layer::PageDialogAnswer& answer) {
          answered(answer.accepted);
        },
        [](PageDialogWindow* closed) {
          // Deletion waits for idle, so the window is not destroyed inside its own close handling.
          Glib::signal_idle().connect_once([closed] { delete closed; });
        });
  }

  std::string DownloadFolder() override {
    const char* downloads = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
    // Falls back to the home folder when no download folder is set or when it is not a directory.
    if (downloads && g_file_test(downloads, G_FILE_TEST_IS_DIR)) return downloads;
    return g_get_home_dir();
  }

  void AskWhereToSave(const layer::SaveQuestion& question,
                      std::function<void(const std::string& path)> answer) override {
    auto* dialog = new Gtk::FileChooserDialog(question.title, Gtk::FILE_CHOOSER_ACTION_SAVE);
    if (Gtk::Window* owner = DownloadOwner()) dialog->set_transient_for(*owner);
    dialog->set_modal(true);
    dialog->add_button(text::kCancel, Gtk::RESPONSE_CANCEL);
    dialog->add_button(text::kSave, Gtk::RESPONSE_ACCEPT);
    dialog->set_default_response(Gtk::RESPONSE_ACCEPT);
    dialog->set_current_folder(question.folder);
    dialog->set_current_name(question.name);
    dialog->set_do_overwrite_confirmation(true);
    // When the chosen file exists, mayReplace decides. Refusing keeps the dialog open to choose
    // again; accepting matches the overwrite that EngineDownload::SaveTo allows.
    dialog->signal_confirm_overwrite().connect([dialog, mayReplace = question.mayReplace] {
      return mayReplace(dialog->get_filename()) ? Gtk::FILE_CHOOSER_CONFIRMATION_ACCEPT_FILENAME
                                                : Gtk::FILE_CHOOSER_CONFIRMATION_SELECT_AGAIN;
    });
    dialog->signal_response().connect([dialog, answer = std::move(answer)](int response) {
      // Cancelling or closing the dialog answers with an empty path.
      const std::string path = response == Gtk::RESPONSE_ACCEPT ? dialog->get_filename() : "";
      dialog->hide();
      // The dialog is hidden at once but deleted on idle, since this runs inside the dialog's own
      // signal.
      Glib::signal_idle().connect_once([dialog] { delete dialog; });
      answer(path);
    });
    dialog->show();
  }
};

}  // namespace

}  // namespace platform::gtk

namespace platform::layer {

BrowserHost& TheBrowserHost() {
  static gtk::GtkBrowserHost host;
  return host;
}

}  // namespace platform::layer
