// The store's platform on Linux: an empty config folder per test, and values planted by writing
// export-file lines into the hive.
#include "HiveFixture.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "StoreFixture.h"

namespace fs = std::filesystem;

namespace {

// The mkdtemp folder of the running test; every path the store and fixture use lies under it, and
// DiscardStore removes it whole.
std::string scratch;
// Export text gathered by PlantValue; each plant rewrites the hive from it, so earlier plants
// survive but anything else written to the hive between plants is lost.
std::string planted;

}  // namespace

namespace hive_fixture {

std::string ConfigHome() { return scratch + "/config"; }

std::string HivePath() { return ConfigHome() + "/quovasta/HKEY_CURRENT_USER.reg"; }

// A missing file leaves the stream unopened, so nothing is copied and the result is empty.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Recursion makes parents first and stops at an existing folder or an empty path; setting 0755
// explicitly makes the mode independent of the run's umask.
void MakeFolders(const std::string& folder) {
  if (folder.empty() || fs::exists(folder)) return;
  MakeFolders(fs::path(folder).parent_path().string());
  fs::create_directory(folder);
  fs::permissions(folder, fs::perms(0755));
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  MakeFolders(fs::path(path).parent_path().string());
  // trunc replaces any earlier content, and 0644 is set afterwards for the same umask reason as
  // folders.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  fs::permissions(path, fs::perms(0644));
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

unsigned Mode(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  // 07777 keeps the permission bits plus setuid, setgid and sticky; 0 means stat failed.
  return info.st_mode & 07777;
}

}  // namespace hive_fixture

namespace store_fixture {

void UseEmptyStore() {
  std::string pattern = (fs::temp_directory_path() / "quovasta-store-XXXXXX").string();
  // mkdtemp fills in the six X characters in place, which is why the string's own buffer is
  // passed.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  scratch = pattern;
  // Starting from the header alone means a test's first plant writes a hive holding only that
  // value.
  planted = "Windows Registry Editor Version 5.00\n";
  ::setenv("XDG_CONFIG_HOME", hive_fixture::ConfigHome().c_str(), 1);
}

void DiscardStore() {
  std::error_code ignored;
  // The error_code overload keeps teardown from throwing when the folder is already gone.
  fs::remove_all(scratch, ignored);
}

void PlantValue(const std::string& key, const std::string& name, std::uint32_t type,
                const std::string& data) {
  // Every plant writes its own section header, even for a key planted before; sections of the same
  // key merge when read. For type 4 and data 2a 00 00 00 the line is "Name"=hex(4):2a,00,00,00.
  std::string line = "\n[HKEY_CURRENT_USER\\" + key + "]\n\"" + name + "\"=hex(";
  char number[16];
  std::snprintf(number, sizeof number, "%x):", type);
  line += number;
  for (std::size_t i = 0; i < data.size(); ++i) {
    // The comma comes only before the second byte onward; the unsigned char cast stops bytes above
    // 0x7f from printing sign-extended.
    std::snprintf(number, sizeof number, i ? ",%02x" : "%02x", static_cast<unsigned char>(data[i]));
    line += number;
  }
  planted += line + "\n";
  hive_fixture::WriteBytes(hive_fixture::HivePath(), planted);
}

// Lacking the export header, this text is not a readable hive; BrokenStoreUnchanged compares the
// file against it byte for byte.
const char* const kDamagedHive = "this is not a registry file\n";

void BreakStore() { hive_fixture::WriteBytes(hive_fixture::HivePath(), kDamagedHive); }

bool BrokenStoreUnchanged() {
  return hive_fixture::ReadBytes(hive_fixture::HivePath()) == kDamagedHive;
}

}  // namespace store_fixture
