/*
 * Converts between UTF-8 and UTF-16 with the system's converter, first measuring the output and
 * then filling a buffer of that length; empty input gives empty output without a call.
 */
#include "platform/win32/WideText.h"

#include <windows.h>

namespace platform::win32 {

namespace {

std::optional<std::wstring> Convert(std::string_view text, DWORD flags) {
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, flags, text.data(), size, nullptr, 0);
  // A zero length means the conversion failed, for instance on ill-formed input when
  // MB_ERR_INVALID_CHARS is set.
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, flags, text.data(), size, wide.data(), length);
  return wide;
}

}  // namespace

std::wstring Wide(std::string_view text) { return Convert(text, 0).value_or(std::wstring()); }

std::optional<std::wstring> WideName(std::string_view text) {
  // An embedded NUL would cut the name short where the API reads it as a C string.
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  return Convert(text, MB_ERR_INVALID_CHARS);
}

std::string Narrow(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

}  // namespace platform::win32
