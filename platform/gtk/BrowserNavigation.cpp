#include "platform/gtk/BrowserNavigation.h"

#include <gtkmm.h>

#include "platform/Dialogs.h"
#include "platform/Url.h"
#include "platform/gtk/BrowserView.h"

namespace platform::gtk {

namespace {

// Other schemes could start any local handler; the default browser gets only these.
bool MayLeave(const std::string& url) {
  const auto parts = ParseUrl(url);
  return parts &&
         (parts->Scheme == "http" || parts->Scheme == "https" || parts->Scheme == "mailto");
}

// The engine writes an address with an empty path as "/"; the program may not have.
bool SameAddress(std::string a, std::string b) {
  if (!a.empty() && a.back() == '/') a.pop_back();
  if (!b.empty() && b.back() == '/') b.pop_back();
  return !a.empty() && a == b;
}

struct Launch {
  std::string failure;
  std::string caption;
};

void Launched(GObject*, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Launch> launch(static_cast<Launch*>(data));
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri_finish(result, &error)) return;
  g_error_free(error);
  ShowMessageBox(launch->failure, launch->caption, mbOK | mbIconStop);
}

gboolean OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                        WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    // The engine downloads attachments by itself; what it cannot show is downloaded too,
    // rather than dropped.
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    if (webkit_response_policy_decision_is_mime_type_supported(response)) return FALSE;
    webkit_policy_decision_download(decision);
    return TRUE;
  }
  auto* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  switch (Judge(view, action)) {
    case Destination::Inside:
      return FALSE;
    case Destination::DefaultBrowser:
      OpenInDefaultBrowser(
          webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
      break;
    case Destination::Nowhere:
      break;
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

}  // namespace

Destination Judge(WebKitWebView* view, const std::string& url, bool followsUser, bool carriesOn) {
  const auto policy = PolicyOf(view);
  if (!policy || !policy->staysInside || policy->staysInside(url) ||
      SameAddress(url, policy->navigated)) {
    return Destination::Inside;
  }
  if (carriesOn) return Destination::Inside;
  if (followsUser && MayLeave(url)) return Destination::DefaultBrowser;
  return Destination::Nowhere;
}

Destination Judge(WebKitWebView* view, WebKitNavigationAction* action) {
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const auto type = webkit_navigation_action_get_navigation_type(action);
  const bool followsUser = type == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED ||
                           webkit_navigation_action_is_user_gesture(action);
  const bool carriesOn = webkit_navigation_action_is_redirect(action) ||
                         type == WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED ||
                         type == WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED;
  return Judge(view, uri ? uri : "", followsUser, carriesOn);
}

void OpenWithDefaultApplication(const std::string& uri, const std::string& failure,
                                const std::string& caption) {
  auto display = Gdk::Display::get_default();
  GdkAppLaunchContext* context = gdk_display_get_app_launch_context(display->gobj());
  g_app_info_launch_default_for_uri_async(uri.c_str(), G_APP_LAUNCH_CONTEXT(context), nullptr,
                                          Launched, new Launch{failure, caption});
  g_object_unref(context);
}

void OpenInDefaultBrowser(const std::string& url) {
  OpenWithDefaultApplication(
      url, "无法用默认浏览器打开网址“" + url + "”，请检查系统的默认浏览器设置。", "提示");
}

void WatchNavigation(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(OnDecidePolicy), nullptr);
}

}  // namespace platform::gtk
