// The application's own window, which is the program's taskbar button: it bears the application
// title and owns the main form's window, so that the button shows the title and the form has no
// button of its own. It has no size, so the button is all of it that shows. The taskbar
// minimises, restores and closes it; it does so to the program's windows.
#pragma once

#include <windows.h>

namespace platform::win32 {

HWND ApplicationWindow();

// Shows the button for `mainForm`, which it owns. False when the program was started minimised:
// then the button shows minimised, and the form stays hidden until the user restores it.
bool ShowApplicationButton(HWND mainForm);
// Hides the program's windows behind the minimised button, and shows them again.
void MinimiseApplication();
void RestoreApplication();
// The taskbar's button stays usable while a modal window holds the program's other windows up.
bool IsApplicationWindow(HWND window);
// A window that the minimised application hid and shows again when it is restored.
bool HiddenWithApplication(HWND window);
// The program itself hides or destroys `window`: a restore leaves it alone.
void ForgetHiddenWindow(HWND window);

}  // namespace platform::win32
