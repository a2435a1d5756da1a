// The program's skin: one calm look for every window, a light neutral face, dark text and a
// single blue accent for focus and default actions. Colours are 0xRRGGBB.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Graphics.h"

namespace platform {

struct TSkin {
  std::uint32_t Face;
  std::uint32_t Text;
  std::uint32_t Accent;
  std::uint32_t Light;
  std::uint32_t Shadow;
};

extern const TSkin ProgramSkin;

// The skin's colour for a colour of a design.
std::uint32_t SkinColour(const TSkin& skin, const TColor& colour);

// "#rrggbb", as style sheets and pages write colours.
std::string HtmlColour(std::uint32_t rgb);

}  // namespace platform
