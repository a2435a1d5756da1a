// How the web engine runs on this machine: its rendering path and its process sandbox.
#pragma once

#include <webkit2/webkit2.h>

namespace platform::gtk {

// Settles the engine's environment; call once, before the toolkit starts.
void PrepareBrowserEnvironment();

// Starts finding out whether the sandbox works on this machine, so that the answer is ready
// when the context needs it; call after PrepareBrowserEnvironment.
void StartSandboxCheck();

// Runs the context's web processes in the sandbox where this machine allows it.
void SandboxWhereItWorks(WebKitWebContext* context);

// The rendering path for a view: without a GPU of its own, the accelerated path renders in
// software and costs about 120 MB for nothing the pages of the service need.
WebKitHardwareAccelerationPolicy BrowserAccelerationPolicy();

}  // namespace platform::gtk
