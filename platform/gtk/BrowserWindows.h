// New windows a page opens: a related view (same login, a working window.opener) in a window of
// the program, sized as the rules say, gone when the page or the user closes it.
#pragma once

#include <webkit2/webkit2.h>

#include "platform/browser/BrowserRules.h"

namespace platform::gtk {

// Closes the window of `view` when the page opened it only for what became a download, so that
// no empty window is left behind. Returns whether it did.
bool CloseIfBlank(WebKitWebView* view);

// Closes every window that views of `rules` opened; for the end of their browser component.
void CloseNewWindows(const browser::BrowserRules& rules);

}  // namespace platform::gtk
