// How the web engine runs on this machine: its rendering path and its process sandbox.
#pragma once

#include <webkit2/webkit2.h>

namespace platform::gtk {

// Settles what must be known before the first web view exists; call once, early.
void PrepareBrowserEngine(WebKitWebContext* context);

// The rendering path for a view: without a GPU of its own, the accelerated path renders in
// software and costs about 120 MB for nothing the pages of the service need.
WebKitHardwareAccelerationPolicy BrowserAccelerationPolicy();

}  // namespace platform::gtk
