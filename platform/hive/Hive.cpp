#include "platform/hive/Hive.h"

#include <algorithm>
#include <utility>

#include "platform/hive/HiveNames.h"

namespace platform::registry {

bool Value::operator==(const Value& other) const {
  return name == other.name && type == other.type && data == other.data;
}

bool Key::operator==(const Key& other) const {
  return name == other.name && values == other.values && subkeys == other.subkeys;
}

Key* Key::FindSubkey(std::string_view subkeyName) {
  auto found = std::find_if(subkeys.begin(), subkeys.end(),
                            [&](const Key& key) { return SameName(key.name, subkeyName); });
  return found == subkeys.end() ? nullptr : &*found;
}

Value* Key::FindValue(std::string_view valueName) {
  auto found = std::find_if(values.begin(), values.end(),
                            [&](const Value& value) { return SameName(value.name, valueName); });
  return found == values.end() ? nullptr : &*found;
}

void Key::SetValue(std::string_view valueName, std::uint32_t valueType, std::string valueData) {
  if (Value* value = FindValue(valueName)) {
    value->type = valueType;
    value->data = std::move(valueData);
  } else {
    values.push_back(Value{std::string(valueName), valueType, std::move(valueData)});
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
  for (const std::string& name : path) {
    Key* next = key->FindSubkey(name);
    if (!next) {
      key->subkeys.push_back(Key{name, {}, {}});
      next = &key->subkeys.back();
    }
    key = next;
  }
  return *key;
}

std::optional<std::vector<std::string>> SplitKeyPath(std::string_view path) {
  std::vector<std::string> names;
  if (path.empty()) return names;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(path.find('\\', start), path.size());
    const std::string_view name = path.substr(start, end - start);
    if (!IsValidKeyName(name) || names.size() == kMaxKeyDepth) return std::nullopt;
    names.emplace_back(name);
    if (end == path.size()) return names;
    start = end + 1;
  }
}

}  // namespace platform::registry
