#include <windows.h>

#include <vector>

#include "platform/Dialogs.h"
#include "platform/PlatformLayer.h"
#include "platform/win32/ApplicationWindow.h"
#include "platform/win32/FormWindow.h"
#include "platform/win32/WideText.h"

namespace platform::layer {

// MessageBoxW with the program's own flags; while it is up, no other window of the program takes
// input, not only its owner.
int ShowMessageBox(const std::string& text, const std::string& caption, int flags) {
  HWND owner = win32::OwnerWindow();
  std::vector<HWND> disabled;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) {
        if (IsWindowVisible(window) && IsWindowEnabled(window) &&
            !win32::IsApplicationWindow(window)) {
          reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&disabled));
  for (HWND window : disabled) {
    if (window != owner) EnableWindow(window, FALSE);
  }
  const int pressed = MessageBoxW(owner, win32::Wide(text).c_str(), win32::Wide(caption).c_str(),
                                  static_cast<UINT>(flags));
  for (HWND window : disabled) {
    if (window != owner && IsWindow(window)) EnableWindow(window, TRUE);
  }
  return pressed == IDOK ? idOK : idCancel;
}

}  // namespace platform::layer
