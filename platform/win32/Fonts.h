// The fonts a design names, made at a window's resolution and kept while the window uses them.
#pragma once

#include <windows.h>

#include <map>
#include <tuple>

#include "platform/Graphics.h"

namespace platform::win32 {

class FontCache {
 public:
  FontCache() = default;
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  HFONT Get(const TFont& font, UINT dpi);
  // Frees every font; for a window whose controls no longer use them.
  void Clear();

 private:
  std::map<std::tuple<std::string, int, TFontCharset, UINT>, HFONT> fonts_;
};

}  // namespace platform::win32
