// Key and value names as the hive holds them: UTF-8, compared as the registry compares them.
#pragma once

#include <string>
#include <string_view>

namespace platform::registry {

// Names compare case-insensitively, code point by code point (each upper-cased); bytes that are
// not well-formed UTF-8 only match the same bytes.
bool SameName(std::string_view a, std::string_view b);

// The form a name is looked up under: two names are the same (SameName) exactly when their
// folded forms are equal.
std::string FoldName(std::string_view name);

// A key name is one part of a key path: not empty, at most 255 code points, valid UTF-8, and
// free of backslashes and control characters.
bool IsValidKeyName(std::string_view name);

}  // namespace platform::registry
