// Which loads a view makes: addresses outside the service go to the user's default browser,
// and what the view cannot show is downloaded.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace platform::gtk {

enum class Destination { Inside, DefaultBrowser, Nowhere };

// Where a request of the page for `url` goes. `followsUser`: a link click or another user
// action; `carriesOn`: a redirect or a form post, which sign-in flows need uninterrupted.
Destination Judge(WebKitWebView* view, const std::string& url, bool followsUser, bool carriesOn);

// Where a navigation or a new window the page asks for goes.
Destination Judge(WebKitWebView* view, WebKitNavigationAction* action);

// Hands `uri` to the desktop's default application for it; shows `failure` in a message box
// captioned `caption` when none starts.
void OpenWithDefaultApplication(const std::string& uri, const std::string& failure,
                                const std::string& caption);

// Hands `url` to the user's default browser; says so in a message box when it cannot.
void OpenInDefaultBrowser(const std::string& url);

void WatchNavigation(WebKitWebView* view);

}  // namespace platform::gtk
