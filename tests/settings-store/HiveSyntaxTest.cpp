// The export-file syntax as the hive file reads and writes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/hive/Hive.h"

using namespace std::string_literals;
using platform::registry::Hive;
using platform::registry::ParseHive;
using platform::registry::SerializeHive;

namespace {

// One line form and the single value it must parse into.
struct SyntaxCase {
  const char* label;
  // Each case parses into a value in key K, which the lower-case lookup below also finds.
  std::string lines;  // after the header and the section [HKEY_CURRENT_USER\K]
  std::string name;   // of the value it must hold
  std::uint32_t type;
  std::string data;
};

TEST(HiveSyntax, ReadsEachFormOfValue) {
  const std::vector<SyntaxCase> cases = {
      {"string", "\"N\"=\"ab\"\n", "N", 1, "a\0b\0\0\0"s},
      {"escapes", "\"N \\\"\\\\\"=\"\\\"\\\\\"\n", "N \"\\", 1, "\"\0\\\0\0\0"s},
      {"control in a name", "\"N\\x0a\"=\"\"\n", "N\n", 1, "\0\0"s},
      {"default value", "@=\"d\"\n", "", 1, "d\0\0\0"s},
      {"non-ASCII", "\"名\"=\"é\"\n", "名", 1, "\xe9\0\0\0"s},
      {"dword is little-endian", "\"N\"=dword:0102a0b0\n", "N", 4, "\xb0\xa0\x02\x01"s},
      {"binary", "\"N\"=hex:00,FF,7f\n", "N", 3, "\x00\xff\x7f"s},
      {"typed hex", "\"N\"=hex(b):01,02\n", "N", 11, "\x01\x02"s},
      {"empty hex", "\"N\"=hex(0):\n", "N", 0, ""},
      {"continuation lines", "\"N\"=hex(2):41,00,\\\n    42,00,\\\n  00,00\n", "N", 2,
       "A\0B\0\0\0"s},
      {"CRLF, blanks and comments", "; a note\r\n\r\n\"N\"=dword:00000001\r\n", "N", 4,
       "\x01\0\0\0"s},
      {"later value of the same name wins", "\"N\"=\"a\"\n\"n\"=dword:00000002\n", "N", 4,
       "\x02\0\0\0"s},
      {"sections of the same key merge", "[hkey_current_user\\k]\n\"N\"=\"m\"\n", "N", 1,
       "m\0\0\0"s},
  };
  for (const SyntaxCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The text opens with a UTF-8 byte order mark, which the parser must skip before the header.
    const std::string text =
        "\xEF\xBB\xBFWindows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\K]\n" + c.lines;
    auto hive = ParseHive(text);
    ASSERT_TRUE(hive);
    auto* key = hive->FindKey({"k"});
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->Values().size(), 1u);
    EXPECT_EQ(key->Values()[0].name, c.name);
    EXPECT_EQ(key->Values()[0].type, c.type);
    EXPECT_EQ(key->Values()[0].data, c.data);
    // Writing the hive and reading it back must give the same hive, so each form survives a round
    // trip.
    EXPECT_EQ(ParseHive(SerializeHive(*hive)), hive);
  }
}

// Data the quoted form cannot carry exactly, such as a newline, an embedded NUL or a missing
// terminator, is written as hex(1); a tab, quote or backslash still uses the quoted form.
TEST(HiveSyntax, WritesStringsInTheFormThatCarriesThem) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a\0\"\0\\\0b\0\0\0"s, "\"N\"=\"a\\\"\\\\b\""},
      {"a\0\t\0\0\0"s, "\"N\"=\"a\t\""},
      {"a\0\n\0\0\0"s, "\"N\"=hex(1):61,00,0a,00,00,00"},
      {"a\0\0\0b\0\0\0"s, "\"N\"=hex(1):61,00,00,00,62,00,00,00"},
      {"a\0"s, "\"N\"=hex(1):61,00"},
      {"\x00\xd8\0\0"s, "\"N\"=hex(1):00,d8,00,00"},
  };
  for (const auto& [data, line] : cases) {
    Hive hive;
    hive.CreateKey({"K"}).SetValue("N", 1, data);
    const std::string text = SerializeHive(hive);
    EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << text;
    // Reading the written text must give back the very bytes set, whichever form was chosen.
    EXPECT_EQ(ParseHive(text), hive) << text;
  }
}

// 1,000 bytes of binary data must wrap with continuation lines so no line, backslash included,
// exceeds 80 characters, and still read back whole.
TEST(HiveSyntax, LongDataWrapsIntoShortLines) {
  Hive hive;
  hive.CreateKey({"K"}).SetValue("N", 3, std::string(1000, '\x5a'));
  const std::string text = SerializeHive(hive);
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    EXPECT_LE(end - start, 80u);
    start = end + 1;
  }
  EXPECT_EQ(ParseHive(text), hive);
}

}  // namespace
