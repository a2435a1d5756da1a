/*
 * Implements the key tree: each key keeps its values and subkeys in vectors in first-written
 * order, plus hash maps from folded names to vector positions. Adding appends to the vector and
 * records the position in the index, undoing the index entry if the append throws, so both stay in
 * step. Hive walks paths of names through this, and SplitKeyPath turns a backslash-separated path
 * into those names.
 */
#include "platform/hive/Hive.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "platform/hive/HiveNames.h"

namespace platform::registry {

// Subkeys move, never copy, when their parent's list grows.
static_assert(std::is_nothrow_move_constructible_v<Key>);

bool Value::operator==(const Value& other) const {
  return name == other.name && type == other.type && data == other.data;
}

Key::Key(std::string name) : name_(std::move(name)) {}

// The indexes follow from the lists.
bool Key::operator==(const Key& other) const {
  return name_ == other.name_ && values_ == other.values_ && subkeys_ == other.subkeys_;
}

Key* Key::FindSubkey(std::string_view subkeyName) {
  const auto found = subkeyIndex_.find(FoldName(subkeyName));
  return found == subkeyIndex_.end() ? nullptr : &subkeys_[found->second];
}

const Value* Key::FindValue(std::string_view valueName) const {
  const auto found = valueIndex_.find(FoldName(valueName));
  return found == valueIndex_.end() ? nullptr : &values_[found->second];
}

Key& Key::CreateSubkey(std::string_view subkeyName) {
  // try_emplace records the position the new subkey will take; an existing name keeps its entry
  // and its first-written spelling.
  const auto [slot, added] = subkeyIndex_.try_emplace(FoldName(subkeyName), subkeys_.size());
  if (added) {
    try {
      subkeys_.emplace_back(std::string(subkeyName));
    } catch (...) {
      // Without erasing, the index would point past the end of subkeys_.
      subkeyIndex_.erase(slot);
      throw;
    }
  }
  return subkeys_[slot->second];
}

void Key::SetValue(std::string_view valueName, std::uint32_t valueType, std::string valueData) {
  const auto [slot, added] = valueIndex_.try_emplace(FoldName(valueName), values_.size());
  if (!added) {
    Value& value = values_[slot->second];
    value.type = valueType;
    value.data = std::move(valueData);
    return;
  }
  try {
    values_.push_back(Value{std::string(valueName), valueType, std::move(valueData)});
  } catch (...) {
    valueIndex_.erase(slot);
    throw;
  }
}

Key* Hive::FindKey(const std::vector<std::string>& path) {
  Key* key = &root;
  for (const std::string& name : path) {
    key = key->FindSubkey(name);
    if (!key) return nullptr;
  }
  return key;
}

Key& Hive::CreateKey(const std::vector<std::string>& path) {
  Key* key = &root;
  for (const std::string& name : path) key = &key->CreateSubkey(name);
  return *key;
}

std::optional<std::vector<std::string>> SplitKeyPath(std::string_view path) {
  std::vector<std::string> names;
  if (path.empty()) return names;
  std::size_t start = 0;
  while (true) {
    // find gives npos when no backslash remains, which min turns into the end of the path.
    const std::size_t end = std::min(path.find('\\', start), path.size());
    const std::string_view name = path.substr(start, end - start);
    // A leading, trailing or doubled backslash gives an empty name, which IsValidKeyName refuses;
    // the size check refuses a 513th name.
    if (!IsValidKeyName(name) || names.size() == kMaxKeyDepth) return std::nullopt;
    names.emplace_back(name);
    if (end == path.size()) return names;
    start = end + 1;
  }
}

}  // namespace platform::registry
