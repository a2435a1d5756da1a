#include "platform/gtk/BrowserView.h"

#include "platform/gtk/BrowserContext.h"
#include "platform/gtk/BrowserDialogs.h"
#include "platform/gtk/BrowserEngine.h"
#include "platform/gtk/BrowserErrorPage.h"
#include "platform/gtk/BrowserNavigation.h"
#include "platform/gtk/BrowserPermissions.h"
#include "platform/gtk/BrowserWindows.h"

namespace platform::gtk {

namespace {

const char* const kPolicyKey = "quovasta-browser-policy";

}  // namespace

WebKitWebView* NewBrowserView(const std::shared_ptr<BrowserPolicy>& policy) {
  WebKitWebContext* context = BrowserContext();
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, nullptr));
  // Pages of the service run their scripts and load their images and media, with nothing
  // blocked; its windows open also from a script's callback.
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_enable_javascript(settings, TRUE);
  webkit_settings_set_auto_load_images(settings, TRUE);
  webkit_settings_set_enable_media(settings, TRUE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
  webkit_settings_set_hardware_acceleration_policy(settings, BrowserAccelerationPolicy());
  SetUpBrowserView(view, policy);
  return view;
}

void SetUpBrowserView(WebKitWebView* view, const std::shared_ptr<BrowserPolicy>& policy) {
  g_object_set_data_full(
      G_OBJECT(view), kPolicyKey, new std::shared_ptr<BrowserPolicy>(policy),
      [](gpointer data) { delete static_cast<std::shared_ptr<BrowserPolicy>*>(data); });
  WatchNavigation(view);
  WatchNewWindows(view);
  WatchLoadFailures(view);
  WatchScriptDialogs(view);
  RefusePermissions(view);
}

std::shared_ptr<BrowserPolicy> PolicyOf(WebKitWebView* view) {
  auto* policy =
      static_cast<std::shared_ptr<BrowserPolicy>*>(g_object_get_data(G_OBJECT(view), kPolicyKey));
  return policy ? *policy : nullptr;
}

}  // namespace platform::gtk
