// How the web engine runs on this machine: its rendering path and its process sandbox.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace platform::gtk {

// Settles the engine's environment; call once, before the toolkit starts.
void PrepareBrowserEnvironment();

// Whether the sandbox works on this machine: the session bus is asked at once, and bubblewrap,
// which containers often forbid, is tried in a child process while the context is made. Start
// it from the main thread: a spawn from another one while the engine starts its own processes
// can leave the trial waiting forever.
struct SandboxCheck {
  std::string missing;  // why the sandbox cannot work, when known already
  GPid trial;           // the bubblewrap trial, when one runs
};
SandboxCheck StartSandboxCheck();

// Runs the context's web processes in the sandbox where the check allows it.
void SandboxWhereItWorks(WebKitWebContext* context, const SandboxCheck& check);
// Why the web processes run without their sandbox; empty when they run in it.
const std::string& WhyUnsandboxed();

// The rendering path for a view: without a GPU of its own, the accelerated path renders in
// software and costs about 120 MB for nothing the pages of the service need.
WebKitHardwareAccelerationPolicy BrowserAccelerationPolicy();

}  // namespace platform::gtk
