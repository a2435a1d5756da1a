// Text as the registry stand-in holds it: names in UTF-8, compared as the registry compares them,
// and string data in UTF-16LE, as the registry stores it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::registry {

// Names compare case-insensitively, code point by code point.
bool SameName(std::string_view a, std::string_view b);

// A key name is one part of a key path: not empty, at most 255 code points, valid UTF-8, and
// free of backslashes and control characters.
bool IsValidKeyName(std::string_view name);

bool IsValidUtf8(std::string_view text);

// UTF-8 to UTF-16LE bytes; nothing when `text` is not valid UTF-8.
std::optional<std::string> Utf8ToUtf16Le(std::string_view text);

// UTF-16LE bytes to UTF-8; nothing when they are not well-formed UTF-16 (odd length or a lone
// surrogate).
std::optional<std::string> Utf16LeToUtf8(std::string_view bytes);

// As above, but never fails: a lone surrogate becomes U+FFFD and an odd last byte is dropped.
std::string Utf16LeToUtf8Lenient(std::string_view bytes);

}  // namespace platform::registry
