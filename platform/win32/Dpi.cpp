/*
 * Scales designed sizes by dpi over 96 with MulDiv's rounding: 100 at 144 dpi gives 150. A dpi of
 * 0 falls back to 96.
 */
#include "platform/win32/Dpi.h"

namespace platform::win32 {

int Scaled(int designed, UINT dpi) { return MulDiv(designed, static_cast<int>(dpi), kDesignedDpi); }

UINT DpiOf(HWND window) {
  const UINT dpi = window ? GetDpiForWindow(window) : GetDpiForSystem();
  return dpi ? dpi : kDesignedDpi;
}

}  // namespace platform::win32
