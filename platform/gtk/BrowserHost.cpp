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
  std::unique_ptr<Launch> launch(static_cast<Launch*>(data));
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri_finish(result, &error)) return;
  g_error_free(error);
  if (launch->failed) launch->failed();
}

Gtk::Label* AddText(Gtk::Dialog& dialog, const std::string& words) {
  auto* label = Gtk::manage(new Gtk::Label(words));
  label->set_line_wrap(true);
  label->set_max_width_chars(60);
  label->set_xalign(0);
  label->set_margin_start(12);
  label->set_margin_end(12);
  label->set_margin_top(12);
  label->get_style_context()->add_class("prompt-text");
  dialog.get_content_area()->pack_start(*label, Gtk::PACK_SHRINK);
  return label;
}

Gtk::Entry* AddEntry(Gtk::Dialog& dialog, const layer::PageDialogField& field) {
  if (!field.label.empty()) AddText(dialog, field.label);
  auto* entry = Gtk::manage(new Gtk::Entry());
  entry->set_text(field.text);
  entry->set_activates_default(true);
  entry->set_margin_start(12);
  entry->set_margin_end(12);
  entry->set_margin_top(6);
  if (field.secret) {
    entry->set_visibility(false);
    entry->set_input_purpose(Gtk::INPUT_PURPOSE_PASSWORD);
  }
  dialog.get_content_area()->pack_start(*entry, Gtk::PACK_SHRINK);
  return entry;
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

  // A modal box over the view's window, with the skin's look and our buttons.
  layer::PageDialogAnswer ShowPageDialog(layer::BrowserView& over,
                                         const layer::PageDialog& request) override {
    Gtk::Dialog dialog(request.title);
    dialog.set_modal(true);
    dialog.set_resizable(false);
    dialog.get_style_context()->add_class("prompt");
    if (Gtk::Window* owner = static_cast<BrowserView&>(over).Window()) {
      dialog.set_transient_for(*owner);
      dialog.set_position(Gtk::WIN_POS_CENTER_ON_PARENT);
    }
    AddText(dialog, request.text);
    std::vector<Gtk::Entry*> entries;
    for (const auto& field : request.fields) entries.push_back(AddEntry(dialog, field));
    if (!request.reject.empty()) dialog.add_button(request.reject, Gtk::RESPONSE_CANCEL);
    dialog.add_button(request.accept, Gtk::RESPONSE_OK)->grab_focus();
    dialog.set_default_response(Gtk::RESPONSE_OK);
    dialog.show_all();
    if (!entries.empty()) entries.front()->grab_focus();
    layer::PageDialogAnswer answer;
    answer.accepted = dialog.run() == Gtk::RESPONSE_OK;
    for (Gtk::Entry* entry : entries) answer.fields.push_back(entry->get_text());
    return answer;
  }

  std::string DownloadFolder() override {
    const char* downloads = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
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
    dialog->signal_confirm_overwrite().connect([dialog, mayReplace = question.mayReplace] {
      return mayReplace(dialog->get_filename()) ? Gtk::FILE_CHOOSER_CONFIRMATION_ACCEPT_FILENAME
                                                : Gtk::FILE_CHOOSER_CONFIRMATION_SELECT_AGAIN;
    });
    dialog->signal_response().connect([dialog, answer = std::move(answer)](int response) {
      const std::string path = response == Gtk::RESPONSE_ACCEPT ? dialog->get_filename() : "";
      dialog->hide();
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
