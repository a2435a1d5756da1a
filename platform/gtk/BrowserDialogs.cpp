/*
 * Answers what a page's engine view asks for: script dialogs, upload file choosers, sign-in,
 * permissions, printing, and credentials sent over from the page process. Each handler gets the
 * BrowserView as its signal data and hands the request to the view's Rules, which decide. Where
 * the answer may come later, the handler takes a reference on the request and returns TRUE so the
 * engine waits. The answer callback then answers the request and drops that reference. Only the
 * file chooser runs a modal dialog here and answers before returning.
 */
#include <gtkmm.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/browser/Texts.h"
#include "platform/gtk/BrowserEvents.h"
#include "platform/gtk/BrowserView.h"
#include "platform/gtk/web-process/PageCredentialsMessage.h"

namespace platform::gtk {

namespace {

BrowserView& ViewOf(gpointer data) { return *static_cast<BrowserView*>(data); }

// Before-unload, and any type not listed, is reported as kBeforeUnload. Its answer goes through
// the confirm call below, like a confirm's.
browser::ScriptDialogKind KindOf(WebKitScriptDialogType type) {
  switch (type) {
    case WEBKIT_SCRIPT_DIALOG_ALERT:
      return browser::ScriptDialogKind::kAlert;
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
      return browser::ScriptDialogKind::kConfirm;
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
      return browser::ScriptDialogKind::kPrompt;
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
      break;
  }
  return browser::ScriptDialogKind::kBeforeUnload;
}

// The page waits for its answer while the program goes on: no box of a page holds up the
// program's other windows. An answer that comes at once is given before the signal returns.
gboolean OnScriptDialog(WebKitWebView*, WebKitScriptDialog* request, gpointer data) {
  const auto type = webkit_script_dialog_get_dialog_type(request);
  const char* defaultText = type == WEBKIT_SCRIPT_DIALOG_PROMPT
                                ? webkit_script_dialog_prompt_get_default_text(request)
                                : nullptr;
  // While ScriptDialog runs, waiting is still false. An answer given inside that call only sets
  // the result, which the engine uses once the handler returns. An answer given later must also
  // close the dialog to release the waiting page.
  auto waiting = std::make_shared<bool>(false);
  // Kept alive until the answer callback unrefs it, however late that comes.
  webkit_script_dialog_ref(request);
  ViewOf(data).Rules().ScriptDialog(
      ViewOf(data), KindOf(type), webkit_script_dialog_get_message(request),
      defaultText ? defaultText : "",
      [request, type, waiting](const browser::ScriptAnswer& answer) {
        if (type == WEBKIT_SCRIPT_DIALOG_PROMPT) {
          // A cancelled prompt answers null to the page, as the engine's own box does.
          if (answer.accepted) webkit_script_dialog_prompt_set_text(request, answer.text.c_str());
        } else if (type != WEBKIT_SCRIPT_DIALOG_ALERT) {
          // Confirm and before-unload both take the accepted flag; an alert has nothing to answer.
          webkit_script_dialog_confirm_set_confirmed(request, answer.accepted);
        }
        if (*waiting) webkit_script_dialog_close(request);
        webkit_script_dialog_unref(request);
      });
  *waiting = true;
  return TRUE;
}

gboolean OnRunFileChooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer data) {
  namespace text = browser::text;
  Gtk::FileChooserDialog dialog(text::kChooseUpload, Gtk::FILE_CHOOSER_ACTION_OPEN);
  if (Gtk::Window* owner = ViewOf(data).Window()) dialog.set_transient_for(*owner);
  dialog.set_modal(true);
  dialog.set_select_multiple(webkit_file_chooser_request_get_select_multiple(request));
  dialog.add_button(text::kCancel, Gtk::RESPONSE_CANCEL);
  dialog.add_button(text::kOpen, Gtk::RESPONSE_ACCEPT);
  dialog.set_default_response(Gtk::RESPONSE_ACCEPT);
  // Filters are added only when the page named accepted types. An all-files filter comes with them
  // so the user can still pick anything. Without types, the chooser shows every file unfiltered.
  if (GtkFileFilter* filter = webkit_file_chooser_request_get_mime_types_filter(request)) {
    auto accepted = Glib::wrap(filter, true);
    accepted->set_name(text::kFilesThePageAccepts);
    dialog.add_filter(accepted);
    auto all = Gtk::FileFilter::create();
    all->set_name(text::kAllFiles);
    all->add_pattern("*");
    dialog.add_filter(all);
  }
  // run() blocks in a nested loop until the user answers; any response but Open cancels the
  // upload.
  if (dialog.run() != Gtk::RESPONSE_ACCEPT) {
    webkit_file_chooser_request_cancel(request);
    return TRUE;
  }
  // names owns the strings that the null-terminated pointer array points into, so it must outlive
  // the select call.
  std::vector<std::string> names = dialog.get_filenames();
  std::vector<const char*> files;
  for (const auto& name : names) files.push_back(name.c_str());
  files.push_back(nullptr);
  webkit_file_chooser_request_select_files(request, files.data());
  return TRUE;
}

gboolean OnAuthenticate(WebKitWebView*, WebKitAuthenticationRequest* request, gpointer data) {
  // Certificate requests and server-trust checks return FALSE, which leaves them to the engine's
  // own handling; every other scheme goes to the rules.
  switch (webkit_authentication_request_get_scheme(request)) {
    case WEBKIT_AUTHENTICATION_SCHEME_CLIENT_CERTIFICATE_REQUESTED:
    case WEBKIT_AUTHENTICATION_SCHEME_CLIENT_CERTIFICATE_PIN_REQUESTED:
    case WEBKIT_AUTHENTICATION_SCHEME_SERVER_TRUST_EVALUATION_REQUESTED:
      return FALSE;
    default:
      break;
  }
  const char* realm = webkit_authentication_request_get_realm(request);
  // Given credentials are kept beyond this session only when the settings store passwords.
  const auto persistence = ViewOf(data).Rules().Settings().storePasswords
                               ? WEBKIT_CREDENTIAL_PERSISTENCE_PERMANENT
                               : WEBKIT_CREDENTIAL_PERSISTENCE_FOR_SESSION;
  browser::Origin origin;
  WebKitSecurityOrigin* security = webkit_authentication_request_get_security_origin(request);
  origin.scheme = webkit_security_origin_get_protocol(security);
  origin.host = webkit_security_origin_get_host(security);
  origin.port = webkit_security_origin_get_port(security);
  webkit_security_origin_unref(security);
  g_object_ref(request);
  ViewOf(data).Rules().SignIn(
      ViewOf(data), origin, realm ? realm : "", webkit_authentication_request_is_for_proxy(request),
      webkit_authentication_request_is_retry(request),
      [request, persistence](const std::optional<browser::Credentials>& credentials) {
        if (credentials) {
          WebKitCredential* credential = webkit_credential_new(
              credentials->user.c_str(), credentials->password.c_str(), persistence);
          webkit_authentication_request_authenticate(request, credential);
          webkit_credential_free(credential);
        } else {
          webkit_authentication_request_cancel(request);
        }
        g_object_unref(request);
      });
  return TRUE;
}

// Credentials the page process took out of a request's address (web-process/PageCredentials.cpp).
gboolean OnUserMessage(WebKitWebView*, WebKitUserMessage* message, gpointer data) {
  // Any other message returns FALSE and stays unhandled here. A credentials message whose
  // parameters have the wrong shape is dropped, but still counts as handled.
  if (g_strcmp0(webkit_user_message_get_name(message), quovasta::kPageCredentialsMessage) != 0) {
    return FALSE;
  }
  GVariant* parameters = webkit_user_message_get_parameters(message);
  if (!parameters ||
      !g_variant_is_of_type(parameters, G_VARIANT_TYPE(quovasta::kPageCredentialsFormat))) {
    return TRUE;
  }
  const char* scheme = nullptr;
  const char* host = nullptr;
  gint32 port = -1;
  const char* user = nullptr;
  const char* password = nullptr;
  // The &s strings are borrowed from the message's parameters, so they are valid only while this
  // handler runs.
  g_variant_get(parameters, "(&s&si&s&s)", &scheme, &host, &port, &user, &password);
  ViewOf(data).Rules().PageGaveCredentials({scheme, host, port}, {user, password});
  return TRUE;
}

gboolean OnPermissionRequest(WebKitWebView*, WebKitPermissionRequest* request, gpointer data) {
  // One setting answers every kind of permission alike: all are allowed or all are denied.
  if (ViewOf(data).Rules().Settings().grantPermissions) {
    webkit_permission_request_allow(request);
  } else {
    webkit_permission_request_deny(request);
  }
  return TRUE;
}

// A page's window.print(): the engine's own dialog, when the rules let the page have it.
gboolean OnPrint(WebKitWebView*, WebKitPrintOperation*, gpointer data) {
  // Returning FALSE lets the engine show its print dialog; when PagePrints refuses, TRUE stops it.
  return !ViewOf(data).Rules().PagePrints(ViewOf(data));
}

}  // namespace

// The view's address is every handler's data, so the view must outlive these signals of its engine
// view.
void WatchPageDialogs(BrowserView& view) {
  g_signal_connect(view.View(), "script-dialog", G_CALLBACK(OnScriptDialog), &view);
  g_signal_connect(view.View(), "run-file-chooser", G_CALLBACK(OnRunFileChooser), &view);
  g_signal_connect(view.View(), "authenticate", G_CALLBACK(OnAuthenticate), &view);
  g_signal_connect(view.View(), "permission-request", G_CALLBACK(OnPermissionRequest), &view);
  g_signal_connect(view.View(), "print", G_CALLBACK(OnPrint), &view);
  g_signal_connect(view.View(), "user-message-received", G_CALLBACK(OnUserMessage), &view);
}

}  // namespace platform::gtk
