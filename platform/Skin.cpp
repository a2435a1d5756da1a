/*
 * Resolves a design's colour against a skin: desktop roles take the skin's face or text colour,
 * and fixed colours keep their RGB.
 */
#include "platform/Skin.h"

#include <cstdio>

namespace platform {

const TSkin ProgramSkin = {0xEEF1F4, 0x1F2A33, 0x2F6F9F, 0xFFFFFF, 0xA9B4BF};

std::uint32_t SkinColour(const TSkin& skin, const TColor& colour) {
  switch (colour.Role) {
    case TColor::crBtnFace:
      return skin.Face;
    case TColor::crWindowText:
      return skin.Text;
    case TColor::crFixed:
      break;
  }
  return colour.Rgb;
}

std::string HtmlColour(std::uint32_t rgb) {
  char text[8];
  // Masking to 24 bits keeps the text at seven characters plus its NUL, so it fits the buffer.
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFFu));
  return text;
}

}  // namespace platform
