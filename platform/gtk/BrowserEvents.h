// The engine's signals of a view, translated into calls of the view's rules. Each function
// connects one concern; a view connects them all.
#pragma once

#include <webkit2/webkit2.h>

#include "platform/browser/Navigation.h"

namespace platform::gtk {

class BrowserView;

// What the engine reports of a navigation, as the rules read it.
browser::NavigationRequest RequestOf(WebKitNavigationAction* action);

// Navigations and the answers the view's pages get: inside, default browser, nowhere; what the
// engine cannot show is downloaded.
void WatchNavigation(BrowserView& view);
// Windows the pages open.
void WatchNewWindows(BrowserView& view);
// Script dialogs, the file chooser for uploads, sign-in boxes, the print dialog a page asks for
// and permission requests.
void WatchPageDialogs(BrowserView& view);
// Loads that failed and page processes that ended.
void WatchLoadFailures(BrowserView& view);
// The user's real clicks and keys, the browser's keys and Control with the wheel.
void WatchKeys(BrowserView& view);

inline void WatchEngineEvents(BrowserView& view) {
  WatchNavigation(view);
  WatchNewWindows(view);
  WatchPageDialogs(view);
  WatchLoadFailures(view);
  WatchKeys(view);
}

}  // namespace platform::gtk
