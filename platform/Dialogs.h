// The prompt box and the error box: the platform's modal message box.
#pragma once

#include <functional>
#include <string>

namespace platform {

enum TMessageBoxFlags : int {
  mbOK = 0x00,
  mbOKCancel = 0x01,
  mbIconStop = 0x10,
  mbIconInformation = 0x40,
};

enum TMessageBoxResult : int { idOK = 1, idCancel = 2 };

// Modal over every window of the program, centred on the active one. Returns the button
// pressed: idOK, or idCancel for Cancel, Esc and the close box of an OK/Cancel box.
int ShowMessageBox(const std::string& text, const std::string& caption, int flags);

// Lets a test answer message boxes; the hook sees each box instead of the user.
using TMessageBoxHook =
    std::function<int(const std::string& text, const std::string& caption, int flags)>;
void SetMessageBoxHook(TMessageBoxHook hook);

}  // namespace platform
