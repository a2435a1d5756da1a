// Feeds any bytes to the hive parser: it must not fail on them, whatever it accepts must find
// each of its keys and values by name, and must be written back in a form that reads as the same
// hive and is written the same again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Utf16.h"
#include "platform/hive/Hive.h"
#include "platform/hive/HiveNames.h"

namespace {

using platform::registry::Key;

// Reads every string value as the accessor reads it, and finds every value and subkey under its
// own name and no other: names that are the same (in any case) were merged into one.
void Check(Key& key) {
  const auto& values = key.Values();
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i].type == platform::registry::kRegSz) {
      platform::Utf16LeToUtf8Lenient(values[i].data);
    }
    if (key.FindValue(values[i].name) != &values[i]) __builtin_trap();
    for (std::size_t j = 0; j < i; ++j) {
      if (platform::registry::SameName(values[i].name, values[j].name)) __builtin_trap();
    }
  }
  const auto& subkeys = key.Subkeys();
  for (std::size_t i = 0; i < subkeys.size(); ++i) {
    Key* subkey = key.FindSubkey(subkeys[i].Name());
    if (subkey != &subkeys[i]) __builtin_trap();
    for (std::size_t j = 0; j < i; ++j) {
      if (platform::registry::SameName(subkeys[i].Name(), subkeys[j].Name())) __builtin_trap();
    }
    Check(*subkey);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto hive = platform::registry::ParseHive(text);
  if (!hive) return 0;
  Check(hive->root);
  const std::string written = platform::registry::SerializeHive(*hive);
  const auto reread = platform::registry::ParseHive(written);
  if (!reread || !(*reread == *hive) || platform::registry::SerializeHive(*reread) != written) {
    __builtin_trap();
  }
  return 0;
}
