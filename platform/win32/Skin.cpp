#include "platform/win32/Skin.h"

#include <optional>

#include "platform/PlatformLayer.h"

namespace platform::win32 {

namespace {

struct AppliedSkin {
  TSkin skin;
  HBRUSH face;
};

std::optional<AppliedSkin>& Current() {
  static std::optional<AppliedSkin> skin;
  return skin;
}

COLORREF FromRgb(std::uint32_t rgb) { return RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF); }

}  // namespace

HBRUSH FaceBrush() { return Current() ? Current()->face : GetSysColorBrush(COLOR_BTNFACE); }

COLORREF SkinnedColour(const TColor& colour) {
  if (Current()) return FromRgb(SkinColour(Current()->skin, colour));
  switch (colour.Role) {
    case TColor::crBtnFace:
      return GetSysColor(COLOR_BTNFACE);
    case TColor::crWindowText:
      return GetSysColor(COLOR_WINDOWTEXT);
    case TColor::crFixed:
      break;
  }
  return FromRgb(colour.Rgb);
}

}  // namespace platform::win32

namespace platform::layer {

// Every form and panel paints its background from the skin as it is drawn, so the skin reaches
// windows that already exist at their next paint and every window made later.
void ApplySkin(const TSkin& skin) {
  auto& current = win32::Current();
  if (current) DeleteObject(current->face);
  current = win32::AppliedSkin{skin, CreateSolidBrush(win32::FromRgb(skin.Face))};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM) {
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
      },
      0);
}

}  // namespace platform::layer
