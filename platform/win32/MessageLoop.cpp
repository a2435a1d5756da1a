/*
 * Keeps two registries shared by every message loop of the GUI thread: top-level windows that take
 * dialog keys, and message filters keyed by their owner. Dispatch offers each keyboard message to
 * the filters, then to IsDialogMessageW for a registered root window, before translating and
 * dispatching it.
 */
#include "platform/win32/MessageLoop.h"

#include <map>
#include <set>

#include "platform/PlatformLayer.h"

namespace platform::win32 {

namespace {

std::set<HWND>& DialogWindows() {
  static std::set<HWND> windows;
  return windows;
}

std::map<const void*, MessageFilter>& Filters() {
  static std::map<const void*, MessageFilter> filters;
  return filters;
}

void Dispatch(MSG& message) {
  if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) {
    // A filter may remove itself while it runs.
    const auto filters = Filters();
    for (const auto& entry : filters) {
      if (entry.second(message)) return;
    }
    // Keys are tested against the root window, so a key typed in any child control of a registered
    // form takes the dialog path.
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root && DialogWindows().count(root) && IsDialogMessageW(root, &message)) return;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

}  // namespace

void UseDialogKeys(HWND window) { DialogWindows().insert(window); }

void ForgetDialogKeys(HWND window) { DialogWindows().erase(window); }

void AddMessageFilter(const void* owner, MessageFilter filter) {
  Filters()[owner] = std::move(filter);
}

void RemoveMessageFilter(const void* owner) { Filters().erase(owner); }

bool PumpMessage() {
  MSG message;
  if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
    // The quit is posted again so that the outermost loop ends too.
    PostQuitMessage(static_cast<int>(message.wParam));
    return false;
  }
  Dispatch(message);
  return true;
}

// WM_NULL does nothing itself but makes a waiting GetMessageW return.
void WakeMessageLoop() { PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0); }

}  // namespace platform::win32

namespace platform::layer {

void RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) win32::Dispatch(message);
}

void QuitMessageLoop() { PostQuitMessage(0); }

void ProcessMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The quit is put back for the loop that owns the thread to see.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    win32::Dispatch(message);
  }
}

}  // namespace platform::layer
