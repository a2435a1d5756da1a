// The browser control shows pages in the mode of the engine's oldest documents unless the program
// asks for its newest: modern pages break in the old one.
#pragma once

namespace platform::win32 {

// Sets the program's browser-emulation feature value; before the first control is created.
void UseNewestBrowserMode();

}  // namespace platform::win32
