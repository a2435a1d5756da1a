/*
 * Replaces a failed load, a refused certificate or an ended web process with an error page built
 * from a bundled HTML template. Each handler picks a heading, a reason and an action label. Show
 * fills the template's {{field}} slots with escaped text and loads the result under the failed
 * address. WatchLoadFailures connects the three handlers without user data, and each one works
 * from the view that the signal passes.
 */
#include "platform/gtk/BrowserErrorPage.h"

#include <gtkmm.h>

#include <string>

#include "platform/gtk/Resources.h"

namespace platform::gtk {

namespace {

// The three texts of an error page besides its address and detail; kNotLoaded leaves reason empty,
// and each error fills it in.
struct ErrorPage {
  std::string heading;
  std::string reason;
  std::string action;
};

// Fills every {{field}} with `text`, escaped: addresses and messages come from outside.
void Fill(std::string& html, const std::string& field, const std::string& text) {
  const std::string placeholder = "{{" + field + "}}";
  const std::string value = Glib::Markup::escape_text(text);
  for (auto at = html.find(placeholder); at != std::string::npos;
       at = html.find(placeholder, at + value.size())) {
    html.replace(at, placeholder.size(), value);
  }
}

void Show(WebKitWebView* view, const std::string& uri, const ErrorPage& page,
          const std::string& detail) {
  auto bytes = Gio::Resource::lookup_data_global(ResourcePath("browser/error.html"));
  gsize size = 0;
  const auto* data = static_cast<const char*>(bytes->get_data(size));
  std::string html(data, size);
  Fill(html, "heading", page.heading);
  Fill(html, "address", uri);
  Fill(html, "reason", page.reason);
  Fill(html, "action", page.action);
  // The detail gets the engine's own message for load failures and is empty for certificates and
  // ended processes.
  Fill(html, "detail", detail);
  // Shown for the failed address, so that the button's reload asks for it again.
  webkit_web_view_load_alternate_html(view, html.c_str(), uri.c_str(), uri.c_str());
}

const ErrorPage kNotLoaded = {"无法打开网页", "", "重试"};

std::string ReasonFor(const GError* error) {
  // Name lookups are checked before the I/O codes. Any I/O code not listed, and any other domain,
  // falls through to the general reason at the end.
  if (error->domain == G_RESOLVER_ERROR ||
      g_error_matches(error, G_IO_ERROR, G_IO_ERROR_HOST_NOT_FOUND)) {
    return "找不到该网址的服务器。请检查网址是否正确，以及电脑是否已连接网络。";
  }
  if (error->domain == G_TLS_ERROR) {
    return "无法与服务器建立安全连接。为保护您的数据，已停止打开该网页。";
  }
  if (error->domain == G_IO_ERROR) {
    switch (error->code) {
      case G_IO_ERROR_CONNECTION_REFUSED:
        return "服务器拒绝了连接。服务可能暂时停止，请稍后重试。";
      case G_IO_ERROR_TIMED_OUT:
        return "服务器长时间没有响应。请检查网络连接后重试。";
      case G_IO_ERROR_NETWORK_UNREACHABLE:
      case G_IO_ERROR_HOST_UNREACHABLE:
        return "网络不通。请检查电脑是否已连接网络。";
      case G_IO_ERROR_PROXY_FAILED:
      case G_IO_ERROR_PROXY_AUTH_FAILED:
      case G_IO_ERROR_PROXY_NEED_AUTH:
      case G_IO_ERROR_PROXY_NOT_ALLOWED:
        return "无法通过代理服务器连接。请检查代理设置。";
      default:
        break;
    }
  }
  return "网页没有打开。请检查网络连接后重试。";
}

// Downloads, cancelled loads and loads the program turned away are no failures to show.
bool IsFailure(const GError* error) {
  if (error->domain == WEBKIT_POLICY_ERROR || error->domain == WEBKIT_PLUGIN_ERROR ||
      error->domain == WEBKIT_DOWNLOAD_ERROR) {
    return false;
  }
  return !g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED);
}

gboolean OnLoadFailed(WebKitWebView* view, WebKitLoadEvent, gchar* uri, GError* error, gpointer) {
  // Returning FALSE leaves the load to other handlers and to the engine; TRUE means this page has
  // replaced it.
  if (!IsFailure(error)) return FALSE;
  ErrorPage page = kNotLoaded;
  page.reason = ReasonFor(error);
  Show(view, uri, page, error->message);
  return TRUE;
}

// Certificate errors are never bypassed: the page says why and offers only to try again.
gboolean OnTlsFailed(WebKitWebView* view, gchar* uri, GTlsCertificate*, GTlsCertificateFlags,
                     gpointer) {
  ErrorPage page = kNotLoaded;
  page.reason = "服务器的安全证书无效。为保护您的数据，已停止打开该网页。";
  Show(view, uri, page, "");
  return TRUE;
}

void OnWebProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                            gpointer) {
  // A process ended through the engine's API was ended on purpose, so no page is shown.
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  const char* uri = webkit_web_view_get_uri(view);
  const ErrorPage page = {"网页已停止运行",
                          reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT
                              ? "显示网页的进程占用内存过多，已被结束。"
                              : "显示网页的进程意外结束。未保存的内容可能已丢失。",
                          "重新加载"};
  // A view that never had an address still gets a page, shown for about:blank.
  Show(view, uri ? uri : "about:blank", page, "");
}

}  // namespace

void WatchLoadFailures(WebKitWebView* view) {
  g_signal_connect(view, "load-failed", G_CALLBACK(OnLoadFailed), nullptr);
  g_signal_connect(view, "load-failed-with-tls-errors", G_CALLBACK(OnTlsFailed), nullptr);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), nullptr);
}

}  // namespace platform::gtk
