// Feeds any bytes to the hive parser: it must not fail on them, and whatever it accepts must be
// written back in a form that reads as the same hive and is written the same again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Utf16.h"
#include "platform/hive/Hive.h"

namespace {

using platform::registry::Key;

// Reads every string value as the accessor reads it.
void ReadStrings(const Key& key) {
  for (const auto& value : key.values) {
    if (value.type == platform::registry::kRegSz) {
      platform::Utf16LeToUtf8Lenient(value.data);
    }
  }
  for (const Key& subkey : key.subkeys) ReadStrings(subkey);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto hive = platform::registry::ParseHive(text);
  if (!hive) return 0;
  ReadStrings(hive->root);
  const std::string written = platform::registry::SerializeHive(*hive);
  const auto reread = platform::registry::ParseHive(written);
  if (!reread || !(*reread == *hive) || platform::registry::SerializeHive(*reread) != written) {
    __builtin_trap();
  }
  return 0;
}
