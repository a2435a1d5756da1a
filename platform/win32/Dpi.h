// Designs are drawn at 96 dpi; each window scales them to the resolution of its monitor.
#pragma once

#include <windows.h>

namespace platform::win32 {

constexpr UINT kDesignedDpi = 96;

int Scaled(int designed, UINT dpi);
// The resolution of the monitor the window is on.
UINT DpiOf(HWND window);

}  // namespace platform::win32
