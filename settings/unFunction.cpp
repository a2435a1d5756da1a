#include "settings/unFunction.h"

#include "platform/Registry.h"

using platform::TRegistry;

namespace {

// The key is opened afresh on each call; opening it creates it when missing.
const std::string kSettingsKey = "\\Software\\Vozod\\Ruzov\\2v3a5v7e9";

bool OpenSettingsKey(TRegistry& registry, bool canCreate = true) {
  registry.SetRootKey(platform::hkeyCurrentUser);
  return registry.OpenKey(kSettingsKey.substr(1), canCreate);
}

bool IsBlank(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) > 32) return false;
  }
  return true;
}

}  // namespace

std::string ReadSetting(const std::string& name, const std::string& defaultValue) {
  std::string result;
  TRegistry registry(platform::keyAllAccess);
  if (OpenSettingsKey(registry)) {
    result = registry.ReadString(name);
    registry.CloseKey();
  }
  return IsBlank(result) ? defaultValue : result;
}

void WriteSetting(const std::string& name, const std::string& text) {
  TRegistry registry(platform::keyAllAccess);
  // Silently dropping the text would lose the user's settings without a word.
  if (!OpenSettingsKey(registry)) {
    throw platform::ERegistryException("Failed to set data for '" + name + "'");
  }
  registry.WriteString(name, text);
  registry.CloseKey();
}

std::string SettingsProblem() {
  TRegistry registry(platform::keyAllAccess);
  // A key that is not there yet is no problem: the first write creates it.
  if (OpenSettingsKey(registry, false)) {
    registry.CloseKey();
    return {};
  }
  return registry.Problem();
}
