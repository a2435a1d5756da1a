// Runs in the web engine's page processes. A page may hand a user name and password to a request
// (XMLHttpRequest.open does); the engine would keep them in the address, and an HTTP proxy would
// then get them in its request line, in clear, and refuse it. Here they leave the address before
// the request goes out, and go to the program, which gives them only in answer to the server's
// own challenge for that origin.
#include <webkit2/webkit-web-extension.h>

#include <string>

#include "platform/gtk/web-process/PageCredentialsMessage.h"

namespace {

std::string Unescaped(const char* text) {
  if (!text) return "";
  char* unescaped = g_uri_unescape_string(text, nullptr);
  std::string result = unescaped ? unescaped : "";
  g_free(unescaped);
  return result;
}

gboolean OnSendRequest(WebKitWebPage* page, WebKitURIRequest* request, WebKitURIResponse*,
                       gpointer) {
  GUri* uri =
      g_uri_parse(webkit_uri_request_get_uri(request),
                  static_cast<GUriFlags>(G_URI_FLAGS_ENCODED | G_URI_FLAGS_HAS_PASSWORD), nullptr);
  if (!uri) return FALSE;
  const char* scheme = g_uri_get_scheme(uri);
  const bool web =
      g_ascii_strcasecmp(scheme, "http") == 0 || g_ascii_strcasecmp(scheme, "https") == 0;
  const char* user = g_uri_get_user(uri);
  const char* password = g_uri_get_password(uri);
  if (web && ((user && *user) || (password && *password))) {
    GUri* bare =
        g_uri_build(G_URI_FLAGS_ENCODED, scheme, nullptr, g_uri_get_host(uri), g_uri_get_port(uri),
                    g_uri_get_path(uri), g_uri_get_query(uri), g_uri_get_fragment(uri));
    char* address = g_uri_to_string(bare);
    webkit_uri_request_set_uri(request, address);
    GVariant* credentials =
        g_variant_new(quovasta::kPageCredentialsFormat, scheme, g_uri_get_host(uri),
                      g_uri_get_port(uri), Unescaped(user).c_str(), Unescaped(password).c_str());
    webkit_web_page_send_message_to_view(
        page, webkit_user_message_new(quovasta::kPageCredentialsMessage, credentials), nullptr,
        nullptr, nullptr);
    g_free(address);
    g_uri_unref(bare);
  }
  g_uri_unref(uri);
  // The request goes on, without them.
  return FALSE;
}

void OnPageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer) {
  g_signal_connect(page, "send-request", G_CALLBACK(OnSendRequest), nullptr);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize(WebKitWebExtension* extension) {
  g_signal_connect(extension, "page-created", G_CALLBACK(OnPageCreated), nullptr);
}
