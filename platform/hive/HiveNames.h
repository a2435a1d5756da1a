// Key and value names as the hive holds them: UTF-8, compared as the registry compares them.
#pragma once

#include <string_view>

namespace platform::registry {

// Names compare case-insensitively, code point by code point.
bool SameName(std::string_view a, std::string_view b);

// A key name is one part of a key path: not empty, at most 255 code points, valid UTF-8, and
// free of backslashes and control characters.
bool IsValidKeyName(std::string_view name);

}  // namespace platform::registry
