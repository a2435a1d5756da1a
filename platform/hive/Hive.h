// A hive of the registry stand-in: a tree of keys with typed values, read from and written to the
// text syntax of registry export files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

// Value types, numbered as the registry numbers them.
enum ValueType : std::uint32_t {
  kRegNone = 0,
  kRegSz = 1,
  kRegExpandSz = 2,
  kRegBinary = 3,
  kRegDword = 4,
};

struct Value {
  std::string name;  // UTF-8; empty for the key's default value
  std::uint32_t type = kRegNone;
  std::string data;  // the bytes as the registry stores them: strings in UTF-16LE
  bool operator==(const Value& other) const;
};

struct Key {
  std::string name;
  std::vector<Value> values;
  std::vector<Key> subkeys;
  bool operator==(const Key& other) const;

  Key* FindSubkey(std::string_view subkeyName);
  Value* FindValue(std::string_view valueName);
  // Replaces the data and type of a value of that name (keeping its name as first written) or
  // adds the value.
  void SetValue(std::string_view valueName, std::uint32_t valueType, std::string valueData);
};

// Deeper keys are refused, as the registry refuses them.
constexpr std::size_t kMaxKeyDepth = 512;

struct Hive {
  Key root{"HKEY_CURRENT_USER", {}, {}};
  bool operator==(const Hive& other) const { return root == other.root; }

  // The key at `path` (key names from the root down), or nullptr.
  Key* FindKey(const std::vector<std::string>& path);
  // The key at `path`, created with whatever is missing on the way.
  Key& CreateKey(const std::vector<std::string>& path);
};

// Splits a key path into key names; nothing when a name is not valid or the path is too deep.
// The empty path is the root.
std::optional<std::vector<std::string>> SplitKeyPath(std::string_view path);

// Reads a hive from export-file text (UTF-8). Anything it does not fully understand gives
// nothing, so that a caller never rewrites a file it could not read.
std::optional<Hive> ParseHive(std::string_view text);
// Writes every key (root first, then each subtree in order) and every value; ParseHive reads
// the result back as the same hive.
std::string SerializeHive(const Hive& hive);

}  // namespace platform::registry
