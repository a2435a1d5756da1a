// The program's skin on Win32: the colours that forms and panels are painted with.
#pragma once

#include <windows.h>

#include "platform/Graphics.h"

namespace platform::win32 {

// The skin's face, or the desktop's button face before the skin is applied.
HBRUSH FaceBrush();
COLORREF SkinnedColour(const TColor& colour);

}  // namespace platform::win32
