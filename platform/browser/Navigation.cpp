#include "platform/browser/Navigation.h"

#include "platform/Url.h"

namespace platform::browser {

namespace {

// The engine writes an address with an empty path as "/"; the program may not have.
bool SameAddress(std::string a, std::string b) {
  if (!a.empty() && a.back() == '/') a.pop_back();
  if (!b.empty() && b.back() == '/') b.pop_back();
  return !a.empty() && a == b;
}

}  // namespace

bool MayLeaveForDefaultBrowser(const std::string& url) {
  const auto parts = ParseUrl(url);
  return parts &&
         (parts->Scheme == "http" || parts->Scheme == "https" || parts->Scheme == "mailto");
}

Destination NavigationPolicy::Decide(const NavigationRequest& request) const {
  if (!staysInside || staysInside(request.url) || SameAddress(request.url, navigated)) {
    return Destination::kInside;
  }
  // Redirects and forms carry a sign-in flow on uninterrupted.
  if (request.redirect || request.kind == NavigationKind::kFormSubmission) {
    return Destination::kInside;
  }
  const bool followsUser = request.kind == NavigationKind::kLink || request.userGesture;
  if (followsUser && MayLeaveForDefaultBrowser(request.url)) return Destination::kDefaultBrowser;
  return Destination::kNowhere;
}

}  // namespace platform::browser
