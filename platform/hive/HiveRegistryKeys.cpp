// HKEY_CURRENT_USER on Linux: the hive file in the user's config folder. Each call reads the file
// afresh, so that what other programs wrote in the meantime is seen and kept.
#include <optional>
#include <utility>
#include <vector>

#include "platform/PlatformLayer.h"
#include "platform/Utf16.h"
#include "platform/hive/HiveFile.h"

namespace platform::registry {
namespace {

using layer::RegistryValue;
using layer::ValueQuery;

class HiveRegistryKeys final : public layer::RegistryKeys {
 public:
  bool OpenKey(const std::string& path, bool canCreate) override {
    CloseKey();
    auto names = SplitKeyPath(path);
    if (!names) return false;
    // Looked up on each opening, as the environment that names the folder may change.
    HiveFile file(CurrentUserHivePath());
    auto hive = file.Load();
    if (!hive) return false;
    if (!hive->FindKey(*names)) {
      if (!canCreate) return false;
      const bool created = file.Update([&](Hive& current) {
        if (current.FindKey(*names)) return false;
        current.CreateKey(*names);
        return true;
      });
      if (!created) return false;
    }
    file_ = std::move(file);
    path_ = std::move(*names);
    return true;
  }

  void CloseKey() override {
    file_.reset();
    path_.clear();
  }

  ValueQuery QueryValue(const std::string& name, RegistryValue& value) override {
    if (!file_) return ValueQuery::kFailed;
    auto hive = file_->Load();
    // The key may have gone since it was opened.
    Key* key = hive ? hive->FindKey(path_) : nullptr;
    if (!key) return ValueQuery::kFailed;
    const Value* found = key->FindValue(name);
    if (!found) return ValueQuery::kMissing;
    value.type = found->type;
    value.data = found->data;
    return ValueQuery::kFound;
  }

  bool SetValue(const std::string& name, const RegistryValue& value) override {
    // A name that is not UTF-8 would make the whole file unreadable, and so unwritable.
    if (!file_ || !IsValidUtf8(name)) return false;
    // A key that has gone since it was opened is created again.
    return file_->Update([&](Hive& hive) {
      hive.CreateKey(path_).SetValue(name, value.type, value.data);
      return true;
    });
  }

 private:
  // The open key: its hive file and its path there.
  std::optional<HiveFile> file_;
  std::vector<std::string> path_;
};

}  // namespace
}  // namespace platform::registry

namespace platform::layer {

std::unique_ptr<RegistryKeys> OpenCurrentUserRegistry() {
  return std::make_unique<registry::HiveRegistryKeys>();
}

}  // namespace platform::layer
