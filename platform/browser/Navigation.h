// Where a navigation goes: the service's pages stay inside the program, the user's own steps to
// other sites go to the default browser, and anything else goes nowhere.
#pragma once

#include <functional>
#include <string>

namespace platform::browser {

enum class NavigationKind { kLink, kFormSubmission, kBackForward, kReload, kOther };

// What the engine reports of a navigation it is about to make.
struct NavigationRequest {
  std::string url;
  NavigationKind kind = NavigationKind::kOther;
  bool redirect = false;
  bool userGesture = false;  // a click or a key of the user's led to it
};

enum class Destination { kInside, kDefaultBrowser, kNowhere };

class NavigationPolicy {
 public:
  // Whether an address may be shown inside the program; unset, every address may.
  std::function<bool(const std::string& url)> staysInside;
  // The address the program itself asked for last: it loads whatever it is.
  std::string navigated;

  Destination Decide(const NavigationRequest& request) const;
};

// Only these schemes are ever handed to another program: others could start any local handler.
bool MayLeaveForDefaultBrowser(const std::string& url);

}  // namespace platform::browser
