// The toolkit: OLE for the browser control, the common controls, and the thread's resolution.
#include <windows.h>

#include <commctrl.h>
#include <ole2.h>

#include "platform/Application.h"
#include "platform/PlatformLayer.h"
#include "platform/win32/BrowserEmulation.h"

namespace platform::layer {

namespace {

// OLE lasts as long as the program: it ends after the forms, whose browser controls need it.
struct OleForTheProgram {
  OleForTheProgram() : started(SUCCEEDED(OleInitialize(nullptr))) {}
  ~OleForTheProgram() {
    if (started) OleUninitialize();
  }
  bool started;
};

}  // namespace

void StartToolkit() {
  static OleForTheProgram ole;
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  // The manifest asks for per-monitor resolution; a program started without it asks here.
  SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  win32::UseNewestBrowserMode();
}

}  // namespace platform::layer
