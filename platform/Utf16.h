// Text between the program's UTF-8 and the UTF-16LE bytes that the registry stores and the
// Windows API takes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The code point of the UTF-8 sequence at `pos` (before the end of `text`), moving `pos` past it.
// A sequence that is not well-formed (cut short, overlong, a surrogate or beyond U+10FFFF) gives
// nothing and moves `pos` past its first byte only.
std::optional<char32_t> NextUtf8CodePoint(std::string_view text, std::size_t& pos);

bool IsValidUtf8(std::string_view text);

// UTF-8 to UTF-16LE bytes; nothing when `text` is not valid UTF-8.
std::optional<std::string> Utf8ToUtf16Le(std::string_view text);

// UTF-16LE bytes to UTF-8; nothing when they are not well-formed UTF-16 (odd length or a lone
// surrogate).
std::optional<std::string> Utf16LeToUtf8(std::string_view bytes);

// As above, but never fails: a lone surrogate becomes U+FFFD and an odd last byte is dropped.
std::string Utf16LeToUtf8Lenient(std::string_view bytes);

}  // namespace platform
