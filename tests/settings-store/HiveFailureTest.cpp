// A hive the store cannot read, and a folder it cannot write: reading gives the default, writing
// raises, and nothing that is there is changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "HiveFixture.h"
#include "StoreFixture.h"
#include "platform/Registry.h"
#include "settings/unFunction.h"

using namespace std::string_literals;

namespace {

std::string WriteError() {
  try {
    WriteSetting("QuovastaName", "New");
  } catch (const platform::ERegistryException& error) {
    return error.what();
  }
  return "nothing raised";
}

// Each hive holds the name the test asks for, so that a parser that skips what it does not
// understand would be caught reading it.
const std::string kGood =
    "Windows Registry Editor Version 5.00\n\n"
    "[HKEY_CURRENT_USER\\Software\\Vozod\\Ruzov\\2v3a5v7e9]\n"
    "\"QuovastaName\"=\"Stored\"\n";

TEST_F(StoreTest, ADamagedHiveIsNeitherReadNorChanged) {
  const std::vector<std::pair<const char*, std::string>> hives = {
      {"not text", "\x00\x01\xfe\xff"s + kGood},
      {"empty file", ""},
      {"no header", kGood.substr(kGood.find('['))},
      {"other version", "Windows Registry Editor Version 6.00\n" + kGood.substr(kGood.find('\n'))},
      {"UTF-16 export", "\xff\xfeW\0i\0n\0"s + kGood},
      {"invalid UTF-8", kGood + "\"Other\"=\"\xC3\x28\"\n"},
      {"other root", kGood + "[HKEY_LOCAL_MACHINE\\Software]\n"},
      {"value before any key",
       "Windows Registry Editor Version 5.00\n\"a\"=\"b\"\n" + kGood.substr(kGood.find('['))},
      {"deleted value", kGood + "\"Other\"=-\n"},
      {"deleted key", kGood + "[-HKEY_CURRENT_USER\\Software\\Other]\n"},
      {"unescaped backslash", kGood + "\"Other\"=\"C:\\dir\"\n"},
      {"unclosed quote", kGood + "\"Other\"=\"text\n"},
      {"text after the string", kGood + "\"Other\"=\"text\" more\n"},
      {"bad dword", kGood + "\"Other\"=dword:fffffffff\n"},
      {"bad byte", kGood + "\"Other\"=hex:01,2\n"},
      {"unfinished continuation", kGood + "\"Other\"=hex:01,\\\n"},
      {"stray line", kGood + "QuovastaName=Other\n"},
      {"empty key name", kGood + "[HKEY_CURRENT_USER\\Software\\\\x]\n"},
  };
  for (const auto& [label, bytes] : hives) {
    SCOPED_TRACE(label);
    StartAfresh();
    hive_fixture::WriteBytes(hive_fixture::HivePath(), bytes);
    EXPECT_EQ(ReadSetting("QuovastaName", "Default"), "Default");
    EXPECT_EQ(WriteError(), "Failed to set data for 'QuovastaName'");
    EXPECT_EQ(hive_fixture::ReadBytes(hive_fixture::HivePath()), bytes);
    for (const std::string& entry :
         hive_fixture::FolderEntries(hive_fixture::ConfigHome() + "/quovasta")) {
      EXPECT_TRUE(entry == "HKEY_CURRENT_USER.reg" || entry == "HKEY_CURRENT_USER.reg.lock")
          << entry;
    }
  }
  StartAfresh();
  hive_fixture::WriteBytes(hive_fixture::HivePath(), kGood);
  EXPECT_EQ(ReadSetting("QuovastaName", "Default"), "Stored");
}

// Each blocks the store with a file or folder in the way, which fails also for root.
TEST_F(StoreTest, AStoreThatCannotBeWrittenGivesDefaultsAndRaises) {
  // In the way of the config folder, the program's folder, and a parent of the config folder.
  for (const std::string place : {"", "/quovasta", "/parent"}) {
    SCOPED_TRACE(place);
    StartAfresh();
    const std::string file = hive_fixture::ConfigHome() + place;
    hive_fixture::WriteBytes(file, "in the way");
    if (place == "/parent") ::setenv("XDG_CONFIG_HOME", (file + "/config").c_str(), 1);
    EXPECT_EQ(ReadSetting("QuovastaUrl", "http://"), "http://");
    EXPECT_EQ(WriteError(), "Failed to set data for 'QuovastaName'");
    EXPECT_EQ(hive_fixture::ReadBytes(file), "in the way");
  }
  // And the hive's own place taken by a folder.
  StartAfresh();
  std::filesystem::create_directories(hive_fixture::HivePath());
  EXPECT_EQ(ReadSetting("QuovastaUrl", "http://"), "http://");
  EXPECT_EQ(WriteError(), "Failed to set data for 'QuovastaName'");
}

}  // namespace
