#include "platform/gtk/BrowserEngine.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gio/gio.h>
#include <signal.h>
#include <sys/wait.h>

#include "platform/browser/Texts.h"

namespace platform::gtk {

namespace {

bool HasRenderNode() {
  GDir* dri = g_dir_open("/dev/dri", 0, nullptr);
  if (!dri) return false;
  bool found = false;
  while (const char* name = g_dir_read_name(dri)) {
    if (g_str_has_prefix(name, "renderD")) found = true;
  }
  g_dir_close(dri);
  return found;
}

// The sandbox proxies the session bus into the web process; without a bus that answers, the
// engine aborts instead of starting the page.
bool SessionBusReachable() {
  const char* address = g_getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!address || !*address) return false;
  GError* error = nullptr;
  GIOStream* bus = g_dbus_address_get_stream_sync(address, nullptr, nullptr, &error);
  if (!bus) {
    g_error_free(error);
    return false;
  }
  g_io_stream_close(bus, nullptr, nullptr);
  g_object_unref(bus);
  return true;
}

// Where `program` is on the PATH; empty when it is not there.
std::string ProgramPath(const char* program) {
  gchar* found = g_find_program_in_path(program);
  const std::string path = found ? found : "";
  g_free(found);
  return path;
}

GPid StartBubblewrapTrial(const std::string& bwrap) {
  const gchar* argv[] = {bwrap.c_str(),       "--ro-bind", "/",    "/",    "--unshare-all",
                         "--die-with-parent", "--",        "true", nullptr};
  GPid pid = 0;
  g_spawn_async(nullptr, const_cast<gchar**>(argv), nullptr,
                static_cast<GSpawnFlags>(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDOUT_TO_DEV_NULL |
                                         G_SPAWN_STDERR_TO_DEV_NULL),
                nullptr, nullptr, &pid, nullptr);
  return pid;
}

// A trial that hangs counts as a failure rather than freezing the start.
bool TrialSucceeded(GPid trial) {
  const gint64 deadline = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
  int status = 0;
  while (waitpid(trial, &status, WNOHANG) == 0) {
    if (g_get_monotonic_time() > deadline) {
      kill(trial, SIGKILL);
      waitpid(trial, &status, 0);
      return false;
    }
    g_usleep(500);
  }
  return g_spawn_check_wait_status(status, nullptr);
}

}  // namespace

SandboxCheck StartSandboxCheck() {
  if (!SessionBusReachable()) return {browser::text::kNoSessionBus, 0};
  // Without either program the engine could not start a page in the sandbox.
  const std::string bwrap = ProgramPath("bwrap");
  if (bwrap.empty()) return {browser::text::ProgramMissing("bwrap"), 0};
  if (ProgramPath("xdg-dbus-proxy").empty()) {
    return {browser::text::ProgramMissing("xdg-dbus-proxy"), 0};
  }
  return {"", StartBubblewrapTrial(bwrap)};
}

void PrepareBrowserEnvironment() {
  // The user's own settings win. With NVIDIA's own driver the DMA-BUF renderer can leave the
  // view blank.
  if (g_file_test("/sys/module/nvidia", G_FILE_TEST_IS_DIR)) {
    g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
  }
  if (BrowserAccelerationPolicy() != WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER) return;
  // Without a GPU nothing of the program draws with GL, yet the DMA-BUF renderer, the engine's
  // search for a render node for its web processes and the toolkit's probe of its visuals would
  // each load the software GL driver into this process (about 20 MB, 30 ms before the window
  // shows). A device that is no GPU sends the web processes to software GL as before.
  g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
  g_setenv("WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/null", FALSE);
  g_setenv("GDK_GL", "disable", FALSE);
}

namespace {

std::string unsandboxed;

}  // namespace

const std::string& WhyUnsandboxed() { return unsandboxed; }

void SandboxWhereItWorks(WebKitWebContext* context, const SandboxCheck& check) {
  std::string& missing = unsandboxed;
  missing = check.missing;
  if (missing.empty() && !(check.trial && TrialSucceeded(check.trial))) {
    missing = browser::text::kNoBubblewrap;
  }
  if (missing.empty()) {
    webkit_web_context_set_sandbox_enabled(context, TRUE);
  } else {
    std::fprintf(stderr, "quovasta: 网页进程不在沙盒中运行（%s）。\n", missing.c_str());
  }
}

WebKitHardwareAccelerationPolicy BrowserAccelerationPolicy() {
  static const bool gpu = HasRenderNode();
  return gpu ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ON_DEMAND
             : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER;
}

}  // namespace platform::gtk
