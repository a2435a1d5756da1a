/*
 * Sorts a view's failed loads, refused certificates and ended web processes into LoadFailure
 * values and hands each one to the view's rules, which decide what to show. Every handler gets the
 * BrowserView back from the pointer passed when the signal was connected, so that view must stay
 * alive while its web view can emit these signals.
 */
#include <webkit2/webkit2.h>

#include "platform/gtk/BrowserEvents.h"
#include "platform/gtk/BrowserView.h"

namespace platform::gtk {

namespace {

using browser::LoadFailure;

LoadFailure FailureOf(const GError* error) {
  // Resolver errors and a host not found count as the same failure. I/O codes that are not listed,
  // and any other domain, give kOther.
  if (error->domain == G_RESOLVER_ERROR ||
      g_error_matches(error, G_IO_ERROR, G_IO_ERROR_HOST_NOT_FOUND)) {
    return LoadFailure::kHostNotFound;
  }
  if (error->domain == G_TLS_ERROR) return LoadFailure::kSecureConnection;
  if (error->domain == G_IO_ERROR) {
    switch (error->code) {
      case G_IO_ERROR_CONNECTION_REFUSED:
        return LoadFailure::kConnectionRefused;
      case G_IO_ERROR_TIMED_OUT:
        return LoadFailure::kTimedOut;
      case G_IO_ERROR_NETWORK_UNREACHABLE:
      case G_IO_ERROR_HOST_UNREACHABLE:
        return LoadFailure::kNetworkUnreachable;
      case G_IO_ERROR_PROXY_FAILED:
      case G_IO_ERROR_PROXY_AUTH_FAILED:
      case G_IO_ERROR_PROXY_NEED_AUTH:
      case G_IO_ERROR_PROXY_NOT_ALLOWED:
        return LoadFailure::kProxy;
      default:
        break;
    }
  }
  return LoadFailure::kOther;
}

// Downloads, cancelled loads and loads the program turned away are no failures to show.
bool IsFailure(const GError* error) {
  if (error->domain == WEBKIT_POLICY_ERROR || error->domain == WEBKIT_PLUGIN_ERROR ||
      error->domain == WEBKIT_DOWNLOAD_ERROR) {
    return false;
  }
  return !g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED);
}

gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
  // Non-failures return FALSE, so the engine goes on with its own handling.
  if (!IsFailure(error)) return FALSE;
  auto& view = *static_cast<BrowserView*>(data);
  view.Rules().LoadFailed(view, FailureOf(error), uri, error->message);
  return TRUE;
}

// Certificate errors are never bypassed: the page says why and offers only to try again.
gboolean OnTlsFailed(WebKitWebView*, gchar* uri, GTlsCertificate*, GTlsCertificateFlags,
                     gpointer data) {
  auto& view = *static_cast<BrowserView*>(data);
  // No engine message comes with a certificate failure, so the rules get an empty detail.
  view.Rules().LoadFailed(view, LoadFailure::kInvalidCertificate, uri, "");
  return TRUE;
}

void OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                            gpointer data) {
  // Ending through the API is deliberate and is reported to nobody.
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  auto& view = *static_cast<BrowserView*>(data);
  // The address is read from the view; an empty one is sent as about:blank.
  const std::string url = view.Url();
  view.Rules().LoadFailed(view,
                          reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT
                              ? LoadFailure::kProcessOutOfMemory
                              : LoadFailure::kProcessEnded,
                          url.empty() ? "about:blank" : url, "");
}

}  // namespace

void WatchLoadFailures(BrowserView& view) {
  // Each signal carries &view as its data, which the handlers above cast back.
  g_signal_connect(view.View(), "load-failed", G_CALLBACK(OnLoadFailed), &view);
  g_signal_connect(view.View(), "load-failed-with-tls-errors", G_CALLBACK(OnTlsFailed), &view);
  g_signal_connect(view.View(), "web-process-terminated", G_CALLBACK(OnWebProcessTerminated),
                   &view);
}

}  // namespace platform::gtk
