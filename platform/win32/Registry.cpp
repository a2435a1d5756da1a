// HKEY_CURRENT_USER on the real registry. The accessor's semantics (which values read as text,
// which errors are raised) are toolkit-free, in platform/Registry.cpp.
#include <windows.h>

#include "platform/PlatformLayer.h"
#include "platform/win32/WideText.h"

namespace platform::layer {

namespace {

// Why the registry itself refused, in words for the user; a missing key or value is no problem.
std::string ProblemOf(LONG status, const std::string& path) {
  if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) return {};
  const std::string key = "注册表项 HKEY_CURRENT_USER\\" + path;
  if (status == ERROR_ACCESS_DENIED) return "没有权限使用" + key + "，设置无法读取或保存。";
  return "无法使用" + key + "（错误代码 " + std::to_string(status) + "），设置无法读取或保存。";
}

class Win32RegistryKeys : public RegistryKeys {
 public:
  ~Win32RegistryKeys() override { CloseKey(); }

  bool OpenKey(const std::string& path, bool canCreate) override {
    CloseKey();
    path_ = path;
    const auto wide = win32::WideName(path);
    // A name the registry cannot hold is the program's fault, not the store's.
    if (!wide) return Fail(ERROR_FILE_NOT_FOUND);
    const LONG status =
        canCreate
            ? RegCreateKeyExW(HKEY_CURRENT_USER, wide->c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key_, nullptr)
            : RegOpenKeyExW(HKEY_CURRENT_USER, wide->c_str(), 0, KEY_ALL_ACCESS, &key_);
    if (status != ERROR_SUCCESS) {
      key_ = nullptr;
      return Fail(status);
    }
    problem_.clear();
    return true;
  }

  void CloseKey() override {
    if (key_) RegCloseKey(key_);
    key_ = nullptr;
  }

  ValueQuery QueryValue(const std::string& name, RegistryValue& value) override {
    const auto wide = win32::WideName(name);
    if (!key_ || !wide) return ValueQuery::kFailed;
    DWORD type = 0;
    DWORD size = 0;
    LONG status = ERROR_MORE_DATA;
    std::string data;
    // The value may grow between asking for its size and reading it.
    while (status == ERROR_MORE_DATA) {
      status = RegQueryValueExW(key_, wide->c_str(), nullptr, &type, nullptr, &size);
      if (status != ERROR_SUCCESS) break;
      data.resize(size);
      status = RegQueryValueExW(key_, wide->c_str(), nullptr, &type,
                                reinterpret_cast<BYTE*>(data.data()), &size);
    }
    if (status == ERROR_FILE_NOT_FOUND) {
      problem_.clear();
      return ValueQuery::kMissing;
    }
    if (status != ERROR_SUCCESS) {
      Fail(status);
      return ValueQuery::kFailed;
    }
    problem_.clear();
    data.resize(size);
    value = RegistryValue{type, std::move(data)};
    return ValueQuery::kFound;
  }

  bool SetValue(const std::string& name, const RegistryValue& value) override {
    const auto wide = win32::WideName(name);
    if (!key_ || !wide || value.data.size() > MAXDWORD) return false;
    const LONG status = RegSetValueExW(key_, wide->c_str(), 0, value.type,
                                       reinterpret_cast<const BYTE*>(value.data.data()),
                                       static_cast<DWORD>(value.data.size()));
    if (status != ERROR_SUCCESS) return Fail(status);
    problem_.clear();
    return true;
  }

  std::string Problem() const override { return problem_; }

 private:
  bool Fail(LONG status) {
    problem_ = ProblemOf(status, path_);
    return false;
  }

  HKEY key_ = nullptr;
  std::string path_;
  std::string problem_;
};

}  // namespace

std::unique_ptr<RegistryKeys> OpenCurrentUserRegistry() {
  return std::make_unique<Win32RegistryKeys>();
}

}  // namespace platform::layer
