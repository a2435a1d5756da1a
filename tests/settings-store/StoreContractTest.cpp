// The store's behaviour as the program relies on it, the same on every platform: the registry
// accessor, and ReadSetting and WriteSetting on top of it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "platform/Registry.h"
#include "settings/unFunction.h"

using namespace std::string_literals;
using platform::ERegistryException;
using platform::TRegistry;
using store_fixture::PlantValue;

namespace {

// The settings key the program's ReadSetting and WriteSetting use, relative to the root key.
const std::string kKey = "Software\\Vozod\\Ruzov\\2v3a5v7e9";

// Registry string data: UTF-16LE.
std::string Utf16(const std::u16string& text) {
  // Each 16-bit unit goes low byte first: u"A" gives 41 00; characters beyond the BMP arrive
  // already split into two units.
  std::string bytes;
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}
// The two-byte terminator of a UTF-16 string.
const std::string kNul = "\0\0"s;

// The message of the ERegistryException that `action` raises; empty when it raises none.
template <class Action>
std::string RegistryError(Action action) {
  // Only ERegistryException is caught; any other exception passes on to fail the test.
  try {
    action();
  } catch (const ERegistryException& error) {
    return error.what();
  }
  return {};
}

bool KeyExists(const std::string& key) {
  TRegistry registry(platform::keyAllAccess);
  // Opening without creation, so checking never makes the key.
  return registry.OpenKey(key, false);
}

std::string ReadValue(const std::string& name) {
  TRegistry registry(platform::keyAllAccess);
  EXPECT_TRUE(registry.OpenKey(kKey, false));
  // A missing value reads as an empty string, not an error.
  return registry.ReadString(name);
}

void WriteValue(const std::string& name, const std::string& text) {
  TRegistry registry(platform::keyAllAccess);
  ASSERT_TRUE(registry.OpenKey(kKey, true));
  registry.WriteString(name, text);
}

struct PlantedCase {
  const char* label;
  std::uint32_t type;
  std::string data;
  std::string read;   // what ReadString returns
  // Empty when the read must succeed.
  std::string error;  // or the error it raises
};

// Strings read up to the first NUL, with no expansion; zero-length data of any type reads as
// empty; other types with data throw.
TEST_F(StoreTest, ReadStringGivesStringsAsStoredAndRefusesOtherTypes) {
  using namespace store_fixture;
  const std::vector<PlantedCase> cases = {
      {"string", kRegSz, Utf16(u"Acme 商贸") + kNul, "Acme 商贸", ""},
      {"expand string is not expanded", kRegExpandSz, Utf16(u"%HOME%\\x") + kNul, "%HOME%\\x", ""},
      {"cut at the first NUL", kRegSz, Utf16(u"ab") + kNul + Utf16(u"cd") + kNul, "ab", ""},
      {"string without its NUL", kRegSz, Utf16(u"abc"), "abc", ""},
      {"empty string", kRegSz, kNul, "", ""},
      {"string of length zero", kRegSz, "", "", ""},
      {"dword of length zero", kRegDword, "", "", ""},
      {"dword", kRegDword, "\x2a\0\0\0"s, "", "Invalid data type for 'Value'"},
      {"binary", kRegBinary, "\x01\x02", "", "Invalid data type for 'Value'"},
      {"multi-string", kRegMultiSz, Utf16(u"a") + kNul + kNul, "", "Invalid data type for 'Value'"},
  };
  for (const PlantedCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case plants under the same name, and a plant must come before any other write, so each
    // starts from an empty store.
    StartAfresh();
    PlantValue(kKey, "Value", c.type, c.data);
    std::string read;
    // read stays empty when ReadValue throws, which the next check relies on.
    EXPECT_EQ(RegistryError([&] { read = ReadValue("Value"); }), c.error);
    EXPECT_EQ(read, c.read);
  }
}

// All names are written before any is read, so later writes must not disturb earlier values; the
// empty name and "@" must stay distinct.
TEST_F(StoreTest, WrittenStringsReadBackUnderAnyCaseOfTheirName) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Plain", "Acme Trading"},
      {"Empty", ""},
      {"Spaces", "  padded  "},
      {"Quote \" and \\ backslash", "say \"hi\" C:\\path\\ \\"},
      {"Line\nbreak", "first\nsecond\r\nthird\t"},
      {"名称", "中文 ✓ 𝄞 é"},
      {"", "the key's default value"},
      {"@", "a name that looks like the default"},
      {"Big", std::string(1 << 20, 'x') + "end"},
  };
  for (const auto& [name, text] : cases) WriteValue(name, text);
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name.substr(0, 40));
    EXPECT_EQ(ReadValue(name), text);
  }
  // Lookup ignores case, so the upper-case name finds "Spaces".
  EXPECT_EQ(ReadValue("SPACES"), "  padded  ");
  EXPECT_EQ(ReadValue("Missing"), "");
}

// A dword planted under Count is replaced by a string written under COUNT; the name still matches
// in any case, and text after a NUL is dropped.
TEST_F(StoreTest, WriteStringReplacesAnyEarlierValueAndCutsAtNul) {
  PlantValue(kKey, "Count", store_fixture::kRegDword, "\x2a\0\0\0"s);
  WriteValue("COUNT", "now text");
  EXPECT_EQ(ReadValue("count"), "now text");
  WriteValue("count", "again");
  EXPECT_EQ(ReadValue("Count"), "again");
  WriteValue("Nul", "ab\0cd"s);
  EXPECT_EQ(ReadValue("Nul"), "ab");
}

// OpenKey without creation fails on a missing key and leaves it missing; with creation it makes
// every key on the path.
TEST_F(StoreTest, OpenKeyCreatesOnlyWhenAskedAndFindsKeysInAnyCase) {
  TRegistry registry(platform::keyAllAccess);
  EXPECT_EQ(registry.RootKey(), platform::hkeyCurrentUser);
  EXPECT_FALSE(registry.OpenKey(kKey, false));
  EXPECT_FALSE(KeyExists(kKey));
  EXPECT_TRUE(registry.OpenKey(kKey, true));
  EXPECT_TRUE(KeyExists("SOFTWARE\\vozod\\RUZOV\\2V3A5V7E9"));
  EXPECT_TRUE(KeyExists("Software\\Vozod"));
}

// Reads and writes fail with an error both before any key is opened and after CloseKey.
TEST_F(StoreTest, ValuesNeedAnOpenKey) {
  TRegistry registry(platform::keyAllAccess);
  EXPECT_EQ(RegistryError([&] { registry.ReadString("Name"); }), "Failed to get data for 'Name'");
  EXPECT_EQ(RegistryError([&] { registry.WriteString("Name", "x"); }),
            "Failed to set data for 'Name'");
  ASSERT_TRUE(registry.OpenKey(kKey, true));
  registry.CloseKey();
  EXPECT_EQ(RegistryError([&] { registry.WriteString("Name", "x"); }),
            "Failed to set data for 'Name'");
}

struct SettingCase {
  const char* label;
  const char* name;
  const char* defaultValue;
  // Nothing when no write precedes the read.
  std::optional<std::string> written;
  std::string read;
};

// The default replaces text that is empty or made only of spaces and ASCII control characters; any
// other text, even an ideographic space, is returned untrimmed.
TEST_F(StoreTest, ReadSettingGivesTheDefaultOnlyForBlankText) {
  const std::vector<SettingCase> cases = {
      {"unset name", "QuovastaName", "", std::nullopt, ""},
      {"unset address", "QuovastaUrl", "http://", std::nullopt, "http://"},
      {"empty", "QuovastaUrl", "http://", "", "http://"},
      {"only spaces", "QuovastaName", "Default", "   ", "Default"},
      {"only control characters", "QuovastaName", "Default", " \t\r\n\x01\x1f ", "Default"},
      {"spaces kept around text", "QuovastaName", "Default", "  Acme  ", "  Acme  "},
      {"controls kept around text", "QuovastaName", "Default", "\tAcme\n", "\tAcme\n"},
      {"non-ASCII is text", "QuovastaName", "Default", "商", "商"},
      {"ideographic space is text", "QuovastaName", "Default", "\u3000", "\u3000"},
      {"address", "QuovastaUrl", "http://", "http://shop.brenvale.example",
       "http://shop.brenvale.example"},
  };
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(c.label);
    StartAfresh();
    if (c.written) WriteSetting(c.name, *c.written);
    EXPECT_EQ(ReadSetting(c.name, c.defaultValue), c.read);
  }
}

TEST_F(StoreTest, WriteSettingReplacesTheEarlierText) {
  WriteSetting("QuovastaName", "First");
  WriteSetting("QuovastaUrl", "http://a.brenvale.example");
  WriteSetting("QuovastaName", "Second");
  EXPECT_EQ(ReadSetting("QuovastaName", ""), "Second");
  EXPECT_EQ(ReadSetting("QuovastaUrl", "http://"), "http://a.brenvale.example");
}

// ReadSetting returns expand strings unexpanded and lets ReadString's type error reach its caller
// as an exception.
TEST_F(StoreTest, ReadSettingPassesStoredTextOnAndErrorsToTheCaller) {
  PlantValue(kKey, "QuovastaUrl", store_fixture::kRegExpandSz,
             Utf16(u"http://%USERDOMAIN%.brenvale.example") + kNul);
  PlantValue(kKey, "QuovastaName", store_fixture::kRegDword, "\x01\0\0\0"s);
  EXPECT_EQ(ReadSetting("QuovastaUrl", "http://"), "http://%USERDOMAIN%.brenvale.example");
  EXPECT_EQ(RegistryError([] { ReadSetting("QuovastaName", ""); }),
            "Invalid data type for 'QuovastaName'");
}

// Either call, even a read or a write of empty text, creates the settings key.
TEST_F(StoreTest, TheKeyExistsAfterTheFirstCallOfEither) {
  const std::vector<std::pair<const char*, void (*)()>> firstCalls = {
      {"ReadSetting", [] { ReadSetting("QuovastaName", ""); }},
      {"ReadSetting of the address", [] { ReadSetting("QuovastaUrl", "http://"); }},
      {"WriteSetting", [] { WriteSetting("QuovastaName", "Acme"); }},
      {"WriteSetting of nothing", [] { WriteSetting("QuovastaUrl", ""); }},
  };
  for (const auto& [label, call] : firstCalls) {
    SCOPED_TRACE(label);
    StartAfresh();
    ASSERT_FALSE(KeyExists(kKey));
    call();
    EXPECT_TRUE(KeyExists(kKey));
  }
}

// Asking SettingsProblem on a working store returns empty and creates no key.
TEST_F(StoreTest, AWorkingStoreHasNoProblemAndAskingCreatesNothing) {
  EXPECT_EQ(SettingsProblem(), "");
  EXPECT_FALSE(KeyExists(kKey));
  WriteSetting("QuovastaName", "Acme");
  EXPECT_EQ(SettingsProblem(), "");
}

}  // namespace
