// The store's platform on Windows: HKEY_CURRENT_USER of the test process is a key of its own,
// made empty for each test and deleted after it, and values are planted with RegSetValueExW.
#include <windows.h>

#include <string>

#include "StoreFixture.h"

namespace {

HKEY scratch = nullptr;
std::wstring scratchPath;

std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  wide.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                          static_cast<int>(wide.size()))));
  return wide;
}

}  // namespace

namespace store_fixture {

void UseEmptyStore() {
  static int count = 0;
  scratchPath = L"Software\\QuovastaTests\\" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++count);
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, scratchPath.c_str(), 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &scratch, nullptr),
            ERROR_SUCCESS);
  // Every use of HKEY_CURRENT_USER in the process, the program's too, now reaches the key.
  ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, scratch), ERROR_SUCCESS);
}

void DiscardStore() {
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  if (!scratch) return;
  RegCloseKey(scratch);
  scratch = nullptr;
  RegDeleteTreeW(HKEY_CURRENT_USER, scratchPath.c_str());
}

void PlantValue(const std::string& key, const std::string& name, std::uint32_t type,
                const std::string& data) {
  HKEY planted = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, Wide(key).c_str(), 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &planted, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(
      RegSetValueExW(planted, Wide(name).c_str(), 0, type,
                     reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size())),
      ERROR_SUCCESS);
  RegCloseKey(planted);
}

// The process's HKEY_CURRENT_USER stays the deleted key, as a key deleted by another program
// while this one holds it.
void BreakStore() {
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  RegDeleteTreeW(HKEY_CURRENT_USER, scratchPath.c_str());
  RegDeleteKeyW(HKEY_CURRENT_USER, scratchPath.c_str());
  RegOverridePredefKey(HKEY_CURRENT_USER, scratch);
}

bool BrokenStoreUnchanged() {
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  HKEY reopened = nullptr;
  const bool gone = RegOpenKeyExW(HKEY_CURRENT_USER, scratchPath.c_str(), 0, KEY_READ, &reopened) ==
                    ERROR_FILE_NOT_FOUND;
  if (reopened) RegCloseKey(reopened);
  RegOverridePredefKey(HKEY_CURRENT_USER, scratch);
  return gone;
}

}  // namespace store_fixture
