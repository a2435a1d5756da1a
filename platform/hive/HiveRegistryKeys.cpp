// HKEY_CURRENT_USER on Linux: the hive file in the user's config folder. Each call reads the file
// afresh, so that what other programs wrote in the meantime is seen and kept. Nothing the file or
// the memory it takes can do escapes as anything but a failure of the call.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/PlatformLayer.h"
#include "platform/Utf16.h"
#include "platform/hive/HiveFile.h"

namespace platform::registry {
namespace {

using layer::RegistryValue;
using layer::ValueQuery;

// A path as the user reads it: bytes that are not UTF-8 show as U+FFFD.
std::string Displayable(const std::string& path) {
  std::string shown;
  std::size_t pos = 0;
  while (pos < path.size()) {
    const std::size_t start = pos;
    shown += NextUtf8CodePoint(path, pos) ? path.substr(start, pos - start) : "\xEF\xBF\xBD";
  }
  return shown;
}

std::string ProblemText(HiveProblem problem, const HiveFile& file) {
  const std::string path = Displayable(file.Path());
  switch (problem) {
    case HiveProblem::kNone:
      break;
    case HiveProblem::kDamaged:
      return "设置文件“" + path +
             "”已损坏，程序暂时使用默认设置。请修复或删除该文件后重新运行程序。";
    case HiveProblem::kTooLarge:
      return "设置文件“" + path + "”大小异常（超过 " + std::to_string(kMaxHiveFileSize >> 20) +
             " MB），不是本程序的设置文件。程序暂时使用默认设置。";
    case HiveProblem::kUnreadable:
      return "无法读取设置文件“" + path + "”，程序暂时使用默认设置。";
    case HiveProblem::kUntrusted:
      return "设置文件夹“" + Displayable(file.Folder()) +
             "”不属于当前用户，或其他用户也能修改其中的文件。为安全起见，程序不使用其中的设置，"
             "暂时使用默认设置。";
  }
  return {};
}

class HiveRegistryKeys final : public layer::RegistryKeys {
 public:
  bool OpenKey(const std::string& path, bool canCreate) override {
    CloseKey();
    problem_ = HiveProblem::kNone;
    try {
      return Open(path, canCreate);
    } catch (...) {
      CloseKey();
      return false;
    }
  }

  void CloseKey() override {
    file_.reset();
    path_.clear();
  }

  ValueQuery QueryValue(const std::string& name, RegistryValue& value) override {
    if (!file_) return ValueQuery::kFailed;
    try {
      return Query(name, value);
    } catch (...) {
      return ValueQuery::kFailed;
    }
  }

  bool SetValue(const std::string& name, const RegistryValue& value) override {
    // A name that is not UTF-8 would make the whole file unreadable, and so unwritable.
    if (!file_ || !IsValidUtf8(name)) return false;
    try {
      // A key that has gone since it was opened is created again.
      return file_->Update(
          [&](Hive& hive) {
            hive.CreateKey(path_).SetValue(name, value.type, value.data);
            return true;
          },
          &problem_);
    } catch (...) {
      return false;
    }
  }

  std::string Problem() const override {
    return problemFile_ ? ProblemText(problem_, *problemFile_) : std::string();
  }

 private:
  bool Open(const std::string& path, bool canCreate) {
    auto names = SplitKeyPath(path);
    if (!names) return false;
    // Looked up on each opening, as the environment that names the folder may change.
    HiveFile file(CurrentUserHivePath());
    problemFile_ = file;
    auto hive = file.Load(&problem_);
    if (!hive) return false;
    if (!hive->FindKey(*names)) {
      if (!canCreate) return false;
      const bool created = file.Update(
          [&](Hive& current) {
            if (current.FindKey(*names)) return false;
            current.CreateKey(*names);
            return true;
          },
          &problem_);
      if (!created) return false;
    }
    file_ = std::move(file);
    path_ = std::move(*names);
    return true;
  }

  ValueQuery Query(const std::string& name, RegistryValue& value) {
    auto hive = file_->Load(&problem_);
    // The key may have gone since it was opened.
    Key* key = hive ? hive->FindKey(path_) : nullptr;
    if (!key) return ValueQuery::kFailed;
    const Value* found = key->FindValue(name);
    if (!found) return ValueQuery::kMissing;
    value.type = found->type;
    value.data = found->data;
    return ValueQuery::kFound;
  }

  // The open key: its hive file and its path there.
  std::optional<HiveFile> file_;
  std::vector<std::string> path_;
  // Why the last call could not use the file, and which file that was.
  HiveProblem problem_ = HiveProblem::kNone;
  std::optional<HiveFile> problemFile_;
};

}  // namespace
}  // namespace platform::registry

namespace platform::layer {

std::unique_ptr<RegistryKeys> OpenCurrentUserRegistry() {
  return std::make_unique<registry::HiveRegistryKeys>();
}

}  // namespace platform::layer
