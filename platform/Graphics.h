// Rectangles, colours and fonts as the forms' designs state them.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct TRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// A colour: one of the desktop's roles, which the skin paints, or a fixed RGB value.
struct TColor {
  enum TRole { crFixed, crBtnFace, crWindowText };
  TRole Role = crFixed;
  std::uint32_t Rgb = 0;  // 0xRRGGBB, for crFixed
};
constexpr TColor clBtnFace{TColor::crBtnFace, 0};
constexpr TColor clWindowText{TColor::crWindowText, 0};
constexpr TColor clRed{TColor::crFixed, 0xFF0000};

// The character set a font was chosen for; text is Unicode throughout, so it only steers which
// face a platform picks.
enum class TFontCharset { fcDefault, fcAnsi, fcGB2312 };

struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;  // negative: the height of the characters in pixels at 96 dpi
  TColor Color = clWindowText;
  TFontCharset Charset = TFontCharset::fcDefault;
};

}  // namespace platform
