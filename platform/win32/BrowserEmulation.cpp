#include "platform/win32/BrowserEmulation.h"

#include <windows.h>

#include <string>

namespace platform::win32 {

namespace {

const wchar_t kFeatureKey[] =
    L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";
// The engine's newest document mode, whatever a page's doctype says.
constexpr DWORD kNewestMode = 11001;

}  // namespace

void UseNewestBrowserMode() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length == MAX_PATH) return;
  // The feature is keyed by the program file's name, without its folder.
  const std::wstring file(path, length);
  const std::wstring name = file.substr(file.find_last_of(L"\\/") + 1);
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kFeatureKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&kNewestMode),
                 sizeof kNewestMode);
  RegCloseKey(key);
}

}  // namespace platform::win32
