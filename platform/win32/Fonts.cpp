#include "platform/win32/Fonts.h"

#include "platform/win32/Dpi.h"
#include "platform/win32/WideText.h"

namespace platform::win32 {

namespace {

BYTE CharsetOf(TFontCharset charset) {
  switch (charset) {
    case TFontCharset::fcAnsi:
      return ANSI_CHARSET;
    case TFontCharset::fcGB2312:
      return GB2312_CHARSET;
    case TFontCharset::fcDefault:
      break;
  }
  return DEFAULT_CHARSET;
}

}  // namespace

FontCache::~FontCache() { Clear(); }

HFONT FontCache::Get(const TFont& font, UINT dpi) {
  const auto key = std::make_tuple(font.Name, font.Height, font.Charset, dpi);
  if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  // A negative height is the characters' height, as designs state it; the system's font linking
  // supplies the Chinese characters that a Western face lacks.
  LOGFONTW face{};
  face.lfHeight = Scaled(font.Height, dpi);
  face.lfWeight = FW_NORMAL;
  face.lfCharSet = CharsetOf(font.Charset);
  face.lfQuality = DEFAULT_QUALITY;
  lstrcpynW(face.lfFaceName, Wide(font.Name).c_str(), LF_FACESIZE);
  HFONT made = CreateFontIndirectW(&face);
  fonts_[key] = made;
  return made;
}

void FontCache::Clear() {
  for (const auto& entry : fonts_) DeleteObject(entry.second);
  fonts_.clear();
}

}  // namespace platform::win32
