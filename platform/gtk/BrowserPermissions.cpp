/*
 * Refuses every permission request a view's page makes; returning TRUE tells the engine the
 * request is settled and no prompt appears.
 */
#include "platform/gtk/BrowserPermissions.h"

namespace platform::gtk {

void RefusePermissions(WebKitWebView* view) {
  g_signal_connect(view, "permission-request",
                   G_CALLBACK(+[](WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
                     webkit_permission_request_deny(request);
                     return TRUE;
                   }),
                   nullptr);
}

}  // namespace platform::gtk
