#include "platform/hive/HiveNames.h"

#include <glib.h>

#include <cstddef>

#include "platform/Utf16.h"

namespace platform::registry {
namespace {

constexpr std::size_t kMaxKeyNameLength = 255;

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  if (a == b) return true;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const std::size_t startA = i;
    const std::size_t startB = j;
    const auto ca = NextUtf8CodePoint(a, i);
    const auto cb = NextUtf8CodePoint(b, j);
    if (!ca || !cb) {
      // Malformed bytes only match the same bytes.
      if (ca || cb || a[startA] != b[startB]) return false;
      continue;
    }
    if (*ca != *cb && g_unichar_toupper(*ca) != g_unichar_toupper(*cb)) return false;
  }
  return i == a.size() && j == b.size();
}

std::string FoldName(std::string_view name) {
  std::string folded;
  folded.reserve(name.size());
  std::size_t pos = 0;
  while (pos < name.size()) {
    const char byte = name[pos];
    // ASCII upper-cases as g_unichar_toupper upper-cases it, only faster.
    if (static_cast<unsigned char>(byte) < 0x80) {
      folded += byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    const auto c = NextUtf8CodePoint(name, pos);
    if (!c) {
      // 0xFF never occurs in UTF-8: marked so, a malformed byte cannot be taken for part of a
      // character.
      folded += '\xFF';
      folded += name[start];
      continue;
    }
    char utf8[6];
    folded.append(utf8, static_cast<std::size_t>(g_unichar_to_utf8(g_unichar_toupper(*c), utf8)));
  }
  return folded;
}

bool IsValidKeyName(std::string_view name) {
  std::size_t pos = 0;
  std::size_t length = 0;
  while (pos < name.size()) {
    const auto c = NextUtf8CodePoint(name, pos);
    if (!c || *c < 0x20 || *c == 0x7F || *c == '\\') return false;
    ++length;
  }
  return length > 0 && length <= kMaxKeyNameLength;
}

}  // namespace platform::registry
