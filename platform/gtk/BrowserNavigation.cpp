/*
 * Answers the engine's policy decisions for a view through its rules. Responses for the main page
 * first go to PageAnswered, which can refuse them, and any response whose type the engine cannot
 * show is downloaded. Navigations and new windows become a NavigationRequest for AllowNavigation.
 * The commit of each load is reported to PageCommitted.
 */
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <string>

#include "platform/gtk/BrowserEvents.h"
#include "platform/gtk/BrowserView.h"

namespace platform::gtk {

namespace {

browser::NavigationKind KindOf(WebKitNavigationType type) {
  switch (type) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED:
      return browser::NavigationKind::kLink;
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED:
      return browser::NavigationKind::kFormSubmission;
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD:
      return browser::NavigationKind::kBackForward;
    case WEBKIT_NAVIGATION_TYPE_RELOAD:
      return browser::NavigationKind::kReload;
    case WEBKIT_NAVIGATION_TYPE_OTHER:
      break;
  }
  // WEBKIT_NAVIGATION_TYPE_OTHER and any unlisted value give kOther.
  return browser::NavigationKind::kOther;
}

bool Decide(BrowserView& view, WebKitResponsePolicyDecision* decision) {
  if (webkit_response_policy_decision_is_main_frame_main_resource(decision)) {
    WebKitURIResponse* response = webkit_response_policy_decision_get_response(decision);
    const guint status = webkit_uri_response_get_status_code(response);
    const char* phrase = soup_status_get_phrase(status);
    // For 404 this reads "HTTP 404 Not Found"; with no phrase it is just "HTTP " and the number.
    const std::string statusLine =
        "HTTP " + std::to_string(status) + (phrase ? std::string(" ") + phrase : "");
    const char* uri = webkit_uri_response_get_uri(response);
    if (!view.Rules().PageAnswered(view, uri ? uri : "", static_cast<int>(status), statusLine)) {
      webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
      return true;
    }
  }
  // The engine downloads attachments by itself; what it cannot show is downloaded too, rather
  // than dropped.
  if (webkit_response_policy_decision_is_mime_type_supported(decision)) return false;
  webkit_policy_decision_download(WEBKIT_POLICY_DECISION(decision));
  return true;
}

gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                        WebKitPolicyDecisionType type, gpointer data) {
  auto& view = *static_cast<BrowserView*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    return Decide(view, WEBKIT_RESPONSE_POLICY_DECISION(decision));
  }
  // Every decision other than a response, new windows included, is a navigation decision, so the
  // cast holds.
  auto* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  // FALSE lets the engine go on with its default.
  if (view.Rules().AllowNavigation(view, RequestOf(action))) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

}  // namespace

browser::NavigationRequest RequestOf(WebKitNavigationAction* action) {
  browser::NavigationRequest request;
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  request.url = uri ? uri : "";
  request.kind = KindOf(webkit_navigation_action_get_navigation_type(action));
  request.redirect = webkit_navigation_action_is_redirect(action);
  request.userGesture = webkit_navigation_action_is_user_gesture(action);
  const char* method =
      webkit_uri_request_get_http_method(webkit_navigation_action_get_request(action));
  // Any method but GET or HEAD, in any case, counts as a post: "put" gives true, and a missing
  // method gives false.
  request.post =
      method && g_ascii_strcasecmp(method, "GET") != 0 && g_ascii_strcasecmp(method, "HEAD") != 0;
  return request;
}

void WatchNavigation(BrowserView& view) {
  g_signal_connect(view.View(), "decide-policy", G_CALLBACK(OnDecidePolicy), &view);
  g_signal_connect(view.View(), "load-changed",
                   G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
                     auto& view = *static_cast<BrowserView*>(data);
                     // Only the commit of a load is passed on; other load events are dropped.
                     if (event == WEBKIT_LOAD_COMMITTED) view.Rules().PageCommitted(view);
                   }),
                   &view);
}

}  // namespace platform::gtk
