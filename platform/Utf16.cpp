/*
 * Converts text between UTF-8 and UTF-16LE bytes. NextUtf8CodePoint is the strict UTF-8 decoder
 * that IsValidUtf8 and Utf8ToUtf16Le step through. DecodeUtf16 serves both the strict and the
 * lenient UTF-16 readers, which differ only in whether bad input fails or is mended. UTF-8 output
 * is always built by AppendUtf8, and UTF-16 output by AppendUnit.
 */
#include "platform/Utf16.h"

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Encodes by range in one to four bytes; e.g. U+00E9 gives 0xC0|(0xE9>>6) = 0xC3, then 0x80|0x29 =
// 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// One 16-bit unit, low byte first.
void AppendUnit(std::string& out, char32_t unit) {
  out += static_cast<char>(unit & 0xFF);
  out += static_cast<char>(unit >> 8);
}

// Decodes UTF-16LE; a lone surrogate or an odd last byte either fails or is mended.
std::optional<std::string> DecodeUtf16(std::string_view bytes, bool mend) {
  if (bytes.size() % 2 != 0 && !mend) return std::nullopt;
  // An odd last byte lies outside `units`, so when mending it is simply dropped.
  const std::size_t units = bytes.size() / 2;
  auto unitAt = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                 static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  };
  std::string out;
  out.reserve(units);
  for (std::size_t i = 0; i < units; ++i) {
    char32_t c = unitAt(i);
    // A high surrogate followed by a low one makes one code point; e.g. D83D DE00 gives 0x10000 +
    // 0xF400 + 0x200 = 0x1F600. The `i + 1 < units` test keeps the lookahead inside the bytes.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units && unitAt(i + 1) >= 0xDC00 &&
        unitAt(i + 1) <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00);
      ++i;
    } else if (IsSurrogate(c)) {
      if (!mend) return std::nullopt;
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
  return out;
}

}  // namespace

std::optional<char32_t> NextUtf8CodePoint(std::string_view text, std::size_t& pos) {
  // Needs pos < text.size(); pos has passed the lead byte even when the sequence then fails.
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  std::size_t length = 0;
  char32_t c = 0;
  char32_t min = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 1, c = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 2, c = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 3, c = lead & 0x07, min = 0x10000;
  } else {
    return std::nullopt;
  }
  // A sequence cut short fails before any byte past the end is read.
  if (text.size() - pos < length) return std::nullopt;
  for (std::size_t i = 0; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  // `min` rejects overlong forms; e.g. C0 80 decodes to 0, which is below 0x80.
  if (c < min || c > 0x10FFFF || IsSurrogate(c)) return std::nullopt;
  pos += length;
  return c;
}

bool IsValidUtf8(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (!NextUtf8CodePoint(text, pos)) return false;
  }
  return true;
}

std::optional<std::string> Utf8ToUtf16Le(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto c = NextUtf8CodePoint(text, pos);
    if (!c) return std::nullopt;
    if (*c < 0x10000) {
      AppendUnit(out, *c);
    } else {
      // Above U+FFFF a surrogate pair is written; 0x1F600 gives D83D then DE00.
      AppendUnit(out, 0xD800 + ((*c - 0x10000) >> 10));
      AppendUnit(out, 0xDC00 + ((*c - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::optional<std::string> Utf16LeToUtf8(std::string_view bytes) {
  return DecodeUtf16(bytes, false);
}

// Safe to dereference: with mend set, DecodeUtf16 has no path that returns nothing.
std::string Utf16LeToUtf8Lenient(std::string_view bytes) { return *DecodeUtf16(bytes, true); }

}  // namespace platform
