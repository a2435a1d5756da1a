// The hive file on Linux: what it keeps, where it lives and which names it takes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "HiveFixture.h"
#include "StoreFixture.h"
#include "platform/Registry.h"
#include "settings/unFunction.h"

using namespace std::string_literals;
using platform::TRegistry;

namespace {

// The section header of the settings key as the hive file writes it; the tests match it as a whole
// line, so its spelling and case must be exact.
const std::string kSection = "[HKEY_CURRENT_USER\\Software\\Vozod\\Ruzov\\2v3a5v7e9]";

// Planting a hive by hand and then writing one setting must leave every planted line in the file
// byte for byte, including a section of another key.
TEST_F(StoreTest, WritingKeepsEveryOtherValueAsItWas) {
  // One line of each value form the file holds: default value, dword, binary, typed hex of several
  // types, an empty value, and a name with escaped quote, backslash and control character.
  const std::vector<std::string> planted = {
      "[HKEY_CURRENT_USER\\Other]",
      "\"Keep\"=\"yes\"",
      kSection,
      "@=\"default text\"",
      "\"Count\"=dword:0000002a",
      "\"Blob\"=hex:00,ff,10",
      "\"Path\"=hex(2):25,00,48,00,25,00,00,00",
      "\"List\"=hex(7):61,00,00,00,00,00",
      "\"Quad\"=hex(b):01,00,00,00,00,00,00,00",
      "\"Nothing\"=hex(0):",
      "\"Lines\"=hex(1):61,00,0a,00,62,00,00,00",
      "\"Nul\"=hex(1):61,00,00,00,62,00,00,00",
      "\"Name with \\\"quote\\\", \\\\ and \\x0a\"=\"C:\\\\dir \\\"x\\\"\"",
  };
  std::string text = "Windows Registry Editor Version 5.00\n";
  for (const std::string& line : planted) text += line + "\n";
  hive_fixture::WriteBytes(hive_fixture::HivePath(), text);

  WriteSetting("QuovastaName", "Acme");

  const std::string written = hive_fixture::ReadBytes(hive_fixture::HivePath());
  for (const std::string& line : planted) {
    // Wrapping the line in newlines makes it match only as a whole line, never as part of a longer
    // one.
    EXPECT_NE(written.find("\n" + line + "\n"), std::string::npos) << line;
  }
  EXPECT_NE(written.find(kSection + "\n"), std::string::npos);
  EXPECT_NE(written.find("\n\"QuovastaName\"=\"Acme\"\n"), std::string::npos);
}

// A later write under a name differing only in case replaces the data but keeps the first
// spelling, while a NUL inside a name makes it a different name from the one ending before it.
TEST_F(StoreTest, NamesKeepTheirFirstCaseAndMayHoldAnyCharacter) {
  WriteSetting("QuovastaName", "one");
  WriteSetting("QUOVASTANAME", "two");
  const std::string written = hive_fixture::ReadBytes(hive_fixture::HivePath());
  EXPECT_NE(written.find("\"QuovastaName\"=\"two\""), std::string::npos);
  EXPECT_EQ(written.find("QUOVASTANAME"), std::string::npos);

  // The s suffix keeps the NUL and the byte after it; a plain literal would stop at the NUL and
  // name the value "a".
  WriteSetting("a\0b"s, "with NUL");
  WriteSetting("a", "without");
  EXPECT_EQ(ReadSetting("a\0b"s, ""), "with NUL");
  EXPECT_EQ(ReadSetting("a", ""), "without");
}

// A read alone creates the settings key, so the file gets its header and section without any
// write.
TEST_F(StoreTest, OpeningAKeyWritesItIntoTheFile) {
  ReadSetting("QuovastaName", "");
  const std::string written = hive_fixture::ReadBytes(hive_fixture::HivePath());
  // rfind from position 0 matches only at the start, so the header must be the file's first line.
  EXPECT_EQ(written.rfind("Windows Registry Editor Version 5.00\n", 0), 0u);
  EXPECT_NE(written.find("\n" + kSection + "\n"), std::string::npos);
}

// XDG_CONFIG_HOME points two levels below the test's config folder, none of which exist yet; the
// store must make each folder with mode 0700 and the hive with 0600.
TEST_F(StoreTest, MissingFoldersAreCreatedPrivate) {
  const std::string home = hive_fixture::ConfigHome() + "/deep/er";
  ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  WriteSetting("QuovastaName", "Acme");
  EXPECT_EQ(ReadSetting("QuovastaName", ""), "Acme");
  for (const std::string& folder :
       {hive_fixture::ConfigHome(), hive_fixture::ConfigHome() + "/deep", home,
        home + "/quovasta"}) {
    EXPECT_EQ(hive_fixture::Mode(folder), 0700u) << folder;
  }
  EXPECT_EQ(hive_fixture::Mode(home + "/quovasta/HKEY_CURRENT_USER.reg"), 0600u);
}

// A relative XDG_CONFIG_HOME counts as unset: both passes reach the hive under HOME/.config, where
// the final mode check finds it.
TEST_F(StoreTest, WithoutAnAbsoluteConfigFolderTheHiveIsInHome) {
  const std::string home = hive_fixture::ConfigHome() + "/home";
  const char* savedHome = std::getenv("HOME");
  const std::string restore = savedHome ? savedHome : "";
  ::setenv("HOME", home.c_str(), 1);
  for (const bool relative : {true, false}) {
    if (relative) {
      ::setenv("XDG_CONFIG_HOME", "relative/config", 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
    WriteSetting("QuovastaName", relative ? "relative" : "unset");
    EXPECT_EQ(ReadSetting("QuovastaName", ""), relative ? "relative" : "unset");
  }
  EXPECT_EQ(hive_fixture::Mode(home + "/.config/quovasta/HKEY_CURRENT_USER.reg"), 0600u);
  ::setenv("HOME", restore.c_str(), 1);
}

// Each path breaks a rule of key names: an empty segment at the start, end or middle, a control
// character, malformed UTF-8, a 256-character segment, or 513 segments.
TEST_F(StoreTest, KeyPathsTheFileCannotHoldAreRefused) {
  std::vector<std::string> paths = {
      "\\Software",   "Software\\",   "Software\\\\Vozod",   "Soft\nware",
      "Soft\x7fware", "bad \xC3\x28", std::string(256, 'k'),
  };
  std::string deep = "k";
  // One "k" plus 512 more gives 513 segments.
  for (int i = 0; i < 512; ++i) deep += "\\k";
  paths.push_back(deep);
  TRegistry registry(platform::keyAllAccess);
  for (const std::string& path : paths) {
    EXPECT_FALSE(registry.OpenKey(path, true)) << path.substr(0, 40);
  }
  EXPECT_TRUE(registry.OpenKey(std::string(255, 'k') + "\\名", true));
  // Dropping the first "k" and its backslash leaves 512 segments, which passes; with the
  // 255-character segment above, each limit sits one step below a refused path.
  EXPECT_TRUE(registry.OpenKey(deep.substr(2), true));
  // Malformed UTF-8 in a value's name or text makes WriteString throw rather than write.
  EXPECT_THROW(registry.WriteString("bad \xC3\x28", "x"), platform::ERegistryException);
  EXPECT_THROW(registry.WriteString("x", "bad \xFF"), platform::ERegistryException);
}

}  // namespace
