// Our page in place of a load that failed or a web process that ended: the address, the reason
// in plain words and a button that tries again.
#pragma once

#include <webkit2/webkit2.h>

namespace platform::gtk {

void WatchLoadFailures(WebKitWebView* view);

}  // namespace platform::gtk
