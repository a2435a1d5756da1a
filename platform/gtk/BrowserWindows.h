// New windows a page opens: a related view (same login, a working window.opener) in a window of
// the program, sized as the page asked, gone when the page or the user closes it.
#pragma once

#include <webkit2/webkit2.h>

namespace platform::gtk {

void WatchNewWindows(WebKitWebView* view);

// Closes the window of `view` when the page opened it only for what became a download, so that
// no empty window is left behind. Returns whether it did.
bool CloseIfBlank(WebKitWebView* view);

// Closes every window the views of the program opened; for the end of the program.
void CloseNewWindows();

}  // namespace platform::gtk
