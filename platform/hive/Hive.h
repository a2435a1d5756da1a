// A hive of the registry stand-in: a tree of keys with typed values, read from and written to the
// text syntax of registry export files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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

// A key keeps its values and subkeys in the order they were first written, as the file is
// rewritten in that order, and finds each by name (in any case) in constant time: a hive of
// many thousand values must read and write in time linear in its size.
class Key {
 public:
  explicit Key(std::string name = {});

  // As first written; names compare as SameName compares them.
  const std::string& Name() const { return name_; }
  const std::vector<Value>& Values() const { return values_; }
  const std::vector<Key>& Subkeys() const { return subkeys_; }
  bool operator==(const Key& other) const;

  Key* FindSubkey(std::string_view subkeyName);
  const Value* FindValue(std::string_view valueName) const;
  // The subkey of that name, added last when missing.
  Key& CreateSubkey(std::string_view subkeyName);
  // Replaces the data and type of a value of that name (keeping its name as first written) or
  // adds the value last.
  void SetValue(std::string_view valueName, std::uint32_t valueType, std::string valueData);

 private:
  std::string name_;
  std::vector<Value> values_;
  std::vector<Key> subkeys_;
  // Positions in values_ and subkeys_ by folded name (FoldName).
  std::unordered_map<std::string, std::size_t> valueIndex_;
  std::unordered_map<std::string, std::size_t> subkeyIndex_;
};

// Deeper keys are refused, as the registry refuses them.
constexpr std::size_t kMaxKeyDepth = 512;

struct Hive {
  Key root{"HKEY_CURRENT_USER"};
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
// As above, or nothing once the text grows longer than `limit`: each key is written with its full
// path, so a small hive of deep keys with long names makes a far longer text.
std::optional<std::string> SerializeHive(const Hive& hive, std::size_t limit);

}  // namespace platform::registry
