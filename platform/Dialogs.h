// The prompt box and the error box: the platform's modal message box.
#pragma once

#include <functional>
#include <string>

namespace platform {

enum TMessageBoxFlags : int {
  MB_OK = 0x00,
  MB_OKCANCEL = 0x01,
  MB_ICONSTOP = 0x10,
  MB_ICONINFORMATION = 0x40,
};

enum TMessageBoxResult : int { IDOK = 1, IDCANCEL = 2 };

// Modal over every window of the program, centred on the active one. Returns the button
// pressed: IDOK, or IDCANCEL for Cancel, Esc and the close box of an OK/Cancel box.
int MessageBox(const std::string& text, const std::string& caption, int flags);

// Lets a test answer message boxes; the hook sees each box instead of the user.
using TMessageBoxHook =
    std::function<int(const std::string& text, const std::string& caption, int flags)>;
void SetMessageBoxHook(TMessageBoxHook hook);

}  // namespace platform
