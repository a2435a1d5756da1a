// A browser view of the program, the main form's or a new window's, with everything users
// expect of it: which pages stay inside, new windows, keys, dialogs, failures and permissions.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>

namespace platform::gtk {

// What all views opened from one browser component share.
struct BrowserPolicy {
  // Whether an address may be shown inside the program.
  std::function<bool(const std::string& url)> staysInside;
  // The address the program itself asked for last; it loads whatever it is.
  std::string navigated;
  // The caption of every window the component opens.
  std::string caption;
};

// A new view in the program's shared web context, set up as below.
WebKitWebView* NewBrowserView(const std::shared_ptr<BrowserPolicy>& policy);

// Sets up a view made elsewhere (a related view for a new window) the same way.
void SetUpBrowserView(WebKitWebView* view, const std::shared_ptr<BrowserPolicy>& policy);

// The policy a view was set up with.
std::shared_ptr<BrowserPolicy> PolicyOf(WebKitWebView* view);

}  // namespace platform::gtk
