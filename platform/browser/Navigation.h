// Where a navigation goes: the service's pages stay inside the program; the user's own steps to
// other sites go to the default browser; anything else goes nowhere. The host decides, whatever
// kind of navigation it is.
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
  bool post = false;         // it sends data: a form posted
  bool userGesture = false;  // the engine counts a click or a key of the user's behind it
};

enum class Destination { kInside, kDefaultBrowser, kNowhere };

class NavigationPolicy {
 public:
  // Whether an address may be shown inside the program; unset, every address may.
  std::function<bool(const std::string& url)> staysInside;
  // The address the program itself asked for last: it loads whatever it is.
  std::string navigated;

  bool StaysInside(const std::string& url) const;
  // `gesture`: a real step of the user's, not yet spent on another program, led to it.
  Destination Decide(const NavigationRequest& request, bool gesture) const;
};

// Only these schemes are ever handed to another program: others could start any local handler.
bool MayLeaveForDefaultBrowser(const std::string& url);

// What is handed to the mail client of a mailto: address: the addresses, and of its fields only
// the subject, the body and the copies. A field such as attach= would have the mail client
// attach a file of the user's.
std::string SafeMailto(const std::string& url);

}  // namespace platform::browser
