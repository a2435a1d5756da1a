// Finding keys and values by name: which names are the same, and a hive of many thousand values
// read, changed and written back with every value in its place.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "HiveFixture.h"
#include "StoreFixture.h"
#include "platform/hive/Hive.h"
#include "platform/hive/HiveNames.h"
#include "settings/unFunction.h"

using namespace std::string_literals;
using platform::registry::Hive;
using platform::registry::Key;
using platform::registry::ParseHive;
using platform::registry::SameName;
using platform::registry::SerializeHive;

namespace {

struct NameCase {
  const char* label;
  std::string first;
  std::string second;
  bool same;
};

// Each pair is checked with SameName both ways, then through a Key: a second SetValue or
// CreateSubkey under a same name merges into the first entry, otherwise it appends.
TEST(HiveNames, AKeyHoldsOneValueAndOneSubkeyForNamesThatAreTheSame) {
  const std::vector<NameCase> cases = {
      {"identical", "Name", "Name", true},
      {"ASCII case", "QuovastaName", "qUOVASTAnAME", true},
      {"digits and signs", "a-1_b.2", "A-1_B.2", true},
      {"Latin letter with accent", "café", "CAFÉ", true},
      {"Cyrillic", "имя", "ИМЯ", true},
      {"Greek final and middle sigma", "ς", "σ", true},
      {"no case", "名称", "名称", true},
      {"different Chinese", "名称", "名字", false},
      {"one letter more", "Name", "Names", false},
      {"sharp s is not SS", "ß", "SS", false},
      {"dotless i upper-cases as i does", "ı", "i", true},
      {"long s upper-cases as s does", "ſ", "S", true},
      {"same malformed bytes", "a\xC3(", "A\xC3(", true},
      {"different malformed bytes", "a\xC3(", "a\xC4(", false},
      {"malformed byte is not the character", "\xE9", "é", false},
      {"malformed byte is not its upper case", "\xE9", "\xC9", false},
      {"cut sequence is not a whole one", "\xE4\xB8", "\xE4\xB8\xAD", false},
      {"one malformed byte more", "\xFF\xC3", "\xFF", false},
      {"NUL inside", "a\0b"s, "A\0B"s, true},
      {"NUL is not the end", "a\0b"s, "a", false},
      {"empty and default", "", "", true},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(SameName(c.first, c.second), c.same);
    EXPECT_EQ(SameName(c.second, c.first), c.same);

    Key key("K");
    key.SetValue(c.first, 1, "first");
    key.SetValue(c.second, 4, "second");
    ASSERT_EQ(key.Values().size(), c.same ? 1u : 2u);
    // A value keeps the name it was first written under and takes the later data.
    EXPECT_EQ(key.Values()[0].name, c.first);
    // Whether merged or appended, the value found under the second name is the last one.
    EXPECT_EQ(key.FindValue(c.second), &key.Values().back());
    EXPECT_EQ(key.FindValue(c.second)->data, "second");
    // When the names are the same, both lookups see the later data; otherwise the first keeps its
    // own.
    EXPECT_EQ(key.FindValue(c.first)->data, c.same ? "second" : "first");

    key.CreateSubkey(c.first);
    key.CreateSubkey(c.second);
    EXPECT_EQ(key.Subkeys().size(), c.same ? 1u : 2u);
    EXPECT_EQ(key.FindSubkey(c.second), &key.Subkeys().back());
    // Subkeys follow the same rule as values: the first spelling stays, so both names find index 0
    // when same.
    EXPECT_EQ(key.FindSubkey(c.first), &key.Subkeys()[0]);
  }
}

// Formats one int into a 128-byte buffer; snprintf cuts longer output.
std::string Numbered(const char* format, int n) {
  char text[128];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

// A hive of 100,000 values: half in one key, half spread over 5,000 keys; a later section names
// every hundredth value and every key once more in another case, which must change them where
// they stand. `expected` is how the hive writes it back.
struct LargeHive {
  std::string text;
  // Differs from the text in three ways: a root section, the changed values and the added ones,
  // and each wrapped section ending at its key.
  std::string expected;
};

LargeHive MakeLargeHive() {
  constexpr int kInOneKey = 50000;
  constexpr int kKeys = 5000;
  constexpr int kPerKey = 10;
  LargeHive hive;
  hive.text = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\One]\n";
  // The serializer writes a bare root section first, although the text never names the root.
  hive.expected = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER]\n";
  hive.expected += "\n[HKEY_CURRENT_USER\\One]\n";
  for (int i = 0; i < kInOneKey; ++i) {
    const std::string name = Numbered("\"Value%05d\"", i);
    hive.text += name + Numbered("=\"text %d\"\n", i);
    // Every hundredth value, Value00000, Value00100 and so on, becomes a dword in place; the
    // text's "dword:1" is written back padded to eight digits.
    hive.expected += name + (i % 100 ? Numbered("=\"text %d\"\n", i) : "=dword:00000001\n");
  }
  // Lower-case root and upper-case key name the same key One, so its values change where they
  // stand rather than being appended.
  hive.text += "\n[hkey_current_user\\ONE]\n";
  for (int i = 0; i < kInOneKey; i += 100) hive.text += Numbered("\"VALUE%05d\"=dword:1\n", i);
  // The parent Many is written as an empty section before its subkeys, though the text never gives
  // it one.
  hive.expected += "\n[HKEY_CURRENT_USER\\Many]\n";
  for (int k = 0; k < kKeys; ++k) {
    const std::string section = Numbered("[HKEY_CURRENT_USER\\Many\\Key%04d]\n", k);
    hive.text += "\n" + section;
    hive.expected += "\n" + section;
    for (int v = 0; v < kPerKey; ++v) {
      // For key 4999 and value 9 the data is k * 10 + v = 49999, the number checked below.
      const std::string line = Numbered("\"Value%d\"=", v) + Numbered("\"%d\"\n", k * kPerKey + v);
      hive.text += line;
      hive.expected += line;
    }
    // Added by the later section, in the case it first has there.
    hive.expected += "\"added\"=\"\"\n";
  }
  for (int k = 0; k < kKeys; ++k) {
    // Each key is named again in other case, adding one value after its ten.
    hive.text += Numbered("\n[HKEY_CURRENT_USER\\many\\KEY%04d]\n\"added\"=\"\"\n", k);
  }
  return hive;
}

TEST(HiveNames, ALargeHiveReadsAndWritesBackWithEveryValueInItsPlace) {
  const LargeHive large = MakeLargeHive();
  auto hive = ParseHive(large.text);
  ASSERT_TRUE(hive);
  EXPECT_EQ(SerializeHive(*hive), large.expected);
  // Exactly 50,000 values shows the lower-case section added none to One.
  EXPECT_EQ(hive->FindKey({"one"})->Values().size(), 50000u);
  // "49999" as UTF-16LE, each digit followed by a zero byte, ending in a two-byte NUL.
  EXPECT_EQ(hive->FindKey({"MANY", "key4999"})->FindValue("VALUE9")->data,
            "4\0009\0009\0009\0009\0\0\0"s);
}

// Writing a setting into the large hive must keep all of it; parsed hives are compared so only
// content, not byte layout, counts.
TEST_F(StoreTest, WritingASettingKeepsEveryValueOfALargeHive) {
  const LargeHive large = MakeLargeHive();
  hive_fixture::WriteBytes(hive_fixture::HivePath(), large.text);
  WriteSetting("QuovastaName", "Acme");
  EXPECT_EQ(ReadSetting("QuovastaName", ""), "Acme");
  auto expected = ParseHive(large.expected);
  ASSERT_TRUE(expected);
  expected->CreateKey({"Software", "Vozod", "Ruzov", "2v3a5v7e9"})
      .SetValue("QuovastaName", 1, "A\0c\0m\0e\0\0\0"s);
  EXPECT_EQ(ParseHive(hive_fixture::ReadBytes(hive_fixture::HivePath())), expected);
}

}  // namespace
