#include "platform/gtk/BrowserDialogs.h"

#include <gtkmm.h>

#include <string>
#include <vector>

namespace platform::gtk {

namespace {

Gtk::Window* WindowOf(WebKitWebView* view) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  return GTK_IS_WINDOW(toplevel) ? Glib::wrap(GTK_WINDOW(toplevel)) : nullptr;
}

// A modal box over the view's window, with the skin's look and our buttons.
void Prepare(Gtk::Dialog& dialog, WebKitWebView* view) {
  dialog.set_modal(true);
  dialog.set_resizable(false);
  dialog.get_style_context()->add_class("prompt");
  if (Gtk::Window* owner = WindowOf(view)) {
    dialog.set_transient_for(*owner);
    dialog.set_position(Gtk::WIN_POS_CENTER_ON_PARENT);
  }
}

Gtk::Label* AddText(Gtk::Dialog& dialog, const std::string& text) {
  auto* label = Gtk::manage(new Gtk::Label(text));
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

Gtk::Entry* AddEntry(Gtk::Dialog& dialog, const std::string& text) {
  auto* entry = Gtk::manage(new Gtk::Entry());
  entry->set_text(text);
  entry->set_activates_default(true);
  entry->set_margin_start(12);
  entry->set_margin_end(12);
  entry->set_margin_top(6);
  dialog.get_content_area()->pack_start(*entry, Gtk::PACK_SHRINK);
  return entry;
}

void AddButtons(Gtk::Dialog& dialog, const char* ok, const char* cancel) {
  if (cancel) dialog.add_button(cancel, Gtk::RESPONSE_CANCEL);
  dialog.add_button(ok, Gtk::RESPONSE_OK)->grab_focus();
  dialog.set_default_response(Gtk::RESPONSE_OK);
}

gboolean OnScriptDialog(WebKitWebView* view, WebKitScriptDialog* request, gpointer) {
  const auto type = webkit_script_dialog_get_dialog_type(request);
  const bool leaving = type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM;
  Gtk::Dialog dialog(leaving ? "离开此页面" : "来自网页的消息");
  Prepare(dialog, view);
  AddText(dialog, leaving ? "要离开此页面吗？您所做的更改可能不会保存。"
                          : webkit_script_dialog_get_message(request));
  Gtk::Entry* entry = nullptr;
  if (type == WEBKIT_SCRIPT_DIALOG_PROMPT) {
    entry = AddEntry(dialog, webkit_script_dialog_prompt_get_default_text(request));
  }
  if (type == WEBKIT_SCRIPT_DIALOG_ALERT) {
    AddButtons(dialog, "确定", nullptr);
  } else {
    AddButtons(dialog, leaving ? "离开" : "确定", leaving ? "留下" : "取消");
  }
  dialog.show_all();
  if (entry) entry->grab_focus();
  const bool ok = dialog.run() == Gtk::RESPONSE_OK;
  if (type == WEBKIT_SCRIPT_DIALOG_PROMPT) {
    // A cancelled prompt answers null to the page, as the engine's own box does.
    if (ok) webkit_script_dialog_prompt_set_text(request, entry->get_text().c_str());
  } else if (type != WEBKIT_SCRIPT_DIALOG_ALERT) {
    webkit_script_dialog_confirm_set_confirmed(request, ok);
  }
  return TRUE;
}

gboolean OnRunFileChooser(WebKitWebView* view, WebKitFileChooserRequest* request, gpointer) {
  const bool many = webkit_file_chooser_request_get_select_multiple(request);
  Gtk::FileChooserDialog dialog("选择要上传的文件", Gtk::FILE_CHOOSER_ACTION_OPEN);
  if (Gtk::Window* owner = WindowOf(view)) dialog.set_transient_for(*owner);
  dialog.set_modal(true);
  dialog.set_select_multiple(many);
  dialog.add_button("取消", Gtk::RESPONSE_CANCEL);
  dialog.add_button("打开", Gtk::RESPONSE_ACCEPT);
  dialog.set_default_response(Gtk::RESPONSE_ACCEPT);
  if (GtkFileFilter* filter = webkit_file_chooser_request_get_mime_types_filter(request)) {
    auto accepted = Glib::wrap(filter, true);
    accepted->set_name("网页接受的文件");
    dialog.add_filter(accepted);
    auto all = Gtk::FileFilter::create();
    all->set_name("所有文件");
    all->add_pattern("*");
    dialog.add_filter(all);
  }
  if (dialog.run() != Gtk::RESPONSE_ACCEPT) {
    webkit_file_chooser_request_cancel(request);
    return TRUE;
  }
  std::vector<std::string> names = dialog.get_filenames();
  std::vector<const char*> files;
  for (const auto& name : names) files.push_back(name.c_str());
  files.push_back(nullptr);
  webkit_file_chooser_request_select_files(request, files.data());
  return TRUE;
}

gboolean OnAuthenticate(WebKitWebView* view, WebKitAuthenticationRequest* request, gpointer) {
  switch (webkit_authentication_request_get_scheme(request)) {
    case WEBKIT_AUTHENTICATION_SCHEME_CLIENT_CERTIFICATE_REQUESTED:
    case WEBKIT_AUTHENTICATION_SCHEME_CLIENT_CERTIFICATE_PIN_REQUESTED:
    case WEBKIT_AUTHENTICATION_SCHEME_SERVER_TRUST_EVALUATION_REQUESTED:
      return FALSE;
    default:
      break;
  }
  const std::string host = webkit_authentication_request_get_host(request);
  const char* realm = webkit_authentication_request_get_realm(request);
  std::string text = webkit_authentication_request_is_for_proxy(request)
                         ? "代理服务器“" + host + "”要求输入用户名和密码。"
                         : "网站“" + host + "”要求输入用户名和密码。";
  if (realm && *realm) text += "\n提示：" + std::string(realm);
  if (webkit_authentication_request_is_retry(request)) text += "\n用户名或密码不正确，请重新输入。";

  Gtk::Dialog dialog("需要登录");
  Prepare(dialog, view);
  AddText(dialog, text);
  AddText(dialog, "用户名：");
  Gtk::Entry* user = AddEntry(dialog, "");
  AddText(dialog, "密码：");
  Gtk::Entry* password = AddEntry(dialog, "");
  password->set_visibility(false);
  password->set_input_purpose(Gtk::INPUT_PURPOSE_PASSWORD);
  AddButtons(dialog, "登录", "取消");
  dialog.show_all();
  user->grab_focus();
  if (dialog.run() != Gtk::RESPONSE_OK) {
    webkit_authentication_request_cancel(request);
    return TRUE;
  }
  WebKitCredential* credential =
      webkit_credential_new(user->get_text().c_str(), password->get_text().c_str(),
                            WEBKIT_CREDENTIAL_PERSISTENCE_FOR_SESSION);
  webkit_authentication_request_authenticate(request, credential);
  webkit_credential_free(credential);
  return TRUE;
}

}  // namespace

void WatchScriptDialogs(WebKitWebView* view) {
  g_signal_connect(view, "script-dialog", G_CALLBACK(OnScriptDialog), nullptr);
  g_signal_connect(view, "run-file-chooser", G_CALLBACK(OnRunFileChooser), nullptr);
  g_signal_connect(view, "authenticate", G_CALLBACK(OnAuthenticate), nullptr);
}

}  // namespace platform::gtk
