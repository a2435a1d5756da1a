// The GUI thread's messages: a dialog's keys and the browser control's keys are taken before the
// windows get them.
#pragma once

#include <windows.h>

#include <functional>

namespace platform::win32 {

// Keys that the dialog manager handles in `window` (Tab, Enter on a button, arrows).
void UseDialogKeys(HWND window);
void ForgetDialogKeys(HWND window);

// A component that takes messages before their window does; true when it took the message.
using MessageFilter = std::function<bool(MSG& message)>;
void AddMessageFilter(const void* owner, MessageFilter filter);
void RemoveMessageFilter(const void* owner);

// Waits for one message and dispatches it; false for the end of the loop, which is left pending
// for the outermost loop.
bool PumpMessage();
// Wakes a PumpMessage that waits, so that its caller looks at its condition again.
void WakeMessageLoop();

}  // namespace platform::win32
