// The program's UTF-8 text as the UTF-16 that the Win32 API takes, and back; only at the API's
// edge.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::win32 {

// Ill-formed UTF-8 becomes U+FFFD, as the system converts it.
std::wstring Wide(std::string_view text);
// Nothing when `text` is not well-formed UTF-8 or holds a NUL: for names that must be exact.
std::optional<std::wstring> WideName(std::string_view text);
std::string Narrow(std::wstring_view text);

}  // namespace platform::win32
