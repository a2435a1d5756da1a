// The registry accessor over the per-user hive file. The file belongs to its user alone, so every
// access mask grants full access.
#include "platform/Registry.h"

#include <optional>
#include <vector>

#include "platform/gtk/RegistryHiveFile.h"
#include "platform/gtk/RegistryText.h"

namespace platform {

using registry::HiveFile;

// Defaults to the current user; no key is open until OpenKey succeeds.
struct TRegistry::Impl {
  TRootKey root = hkeyCurrentUser;
  // The open key: its hive file and its path there.
  std::optional<HiveFile> file;
  std::vector<std::string> path;
};

namespace {

// Puts the name in place of the first "%s": "Failed to get data for '%s'" with "Path" gives
// "Failed to get data for 'Path'".
[[noreturn]] void Raise(const char* format, const std::string& name) {
  std::string message = format;
  message.replace(message.find("%s"), 2, name);
  throw ERegistryException(message);
}

}  // namespace

// The access mask is ignored.
TRegistry::TRegistry(std::uint32_t) : impl_(std::make_unique<Impl>()) {}

TRegistry::~TRegistry() = default;

void TRegistry::SetRootKey(TRootKey root) {
  // Changing the root closes any open key.
  CloseKey();
  impl_->root = root;
}

TRootKey TRegistry::RootKey() const { return impl_->root; }

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
  CloseKey();
  auto path = registry::SplitKeyPath(key);
  // Only the current user's root is served; other roots and paths that do not split fail without
  // an exception.
  if (!path || impl_->root != hkeyCurrentUser) return false;
  HiveFile file(registry::CurrentUserHivePath());
  auto hive = file.Load();
  if (!hive) return false;
  if (!hive->FindKey(*path)) {
    if (!canCreate) return false;
    // The key is looked for again inside the update, against the hive as it then stands, and
    // created only if still absent.
    const bool created = file.Update([&](registry::Hive& current) {
      if (current.FindKey(*path)) return false;
      current.CreateKey(*path);
      return true;
    });
    if (!created) return false;
  }
  impl_->file = std::move(file);
  impl_->path = std::move(*path);
  return true;
}

void TRegistry::CloseKey() {
  impl_->file.reset();
  impl_->path.clear();
}

std::string TRegistry::ReadString(const std::string& name) {
  constexpr const char* kFailed = "Failed to get data for '%s'";
  if (!impl_->file) Raise(kFailed, name);
  // Each read loads the file again, so changes made since the key was opened are seen.
  auto hive = impl_->file->Load();
  // The key may have gone since it was opened.
  registry::Key* key = hive ? hive->FindKey(impl_->path) : nullptr;
  if (!key) Raise(kFailed, name);
  const registry::Value* value = key->FindValue(name);
  // A missing or empty value reads as an empty string rather than raising.
  if (!value || value->data.empty()) return {};
  if (value->type != registry::kRegSz && value->type != registry::kRegExpandSz) {
    Raise("Invalid data type for '%s'", name);
  }
  std::string text = registry::Utf16LeToUtf8Lenient(value->data);
  // Text stops at the first null: data holding "ab", a null and more gives "ab".
  return text.substr(0, text.find('\0'));
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
  constexpr const char* kFailed = "Failed to set data for '%s'";
  auto data = registry::Utf8ToUtf16Le(value);
  // The name must be valid UTF-8 and the value convertible to UTF-16.
  if (!impl_->file || !data || !registry::IsValidUtf8(name)) Raise(kFailed, name);
  // Two zero bytes end the UTF-16 text, which ReadString cuts at.
  data->append(2, '\0');
  const bool written = impl_->file->Update([&](registry::Hive& hive) {
    // CreateKey brings back the open key if it was removed since opening.
    hive.CreateKey(impl_->path).SetValue(name, registry::kRegSz, std::move(*data));
    return true;
  });
  if (!written) Raise(kFailed, name);
}

}  // namespace platform
