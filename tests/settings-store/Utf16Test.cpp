// Text between UTF-8 and the UTF-16LE bytes the registry stores: what converts, what is refused,
// and how the lenient reading mends what the strict one refuses.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Utf16.h"

using namespace std::string_literals;

namespace {

struct Utf8Case {
  const char* label;
  std::string utf8;
  // Also the data ReadString would see: two-byte UTF-16LE units.
  std::optional<std::string> utf16;  // nothing: not valid UTF-8
};

// IsValidUtf8 must agree with whether conversion succeeds; each valid input converts back
// unchanged by both readers. The two-byte case is U+00E9, written E9 00.
TEST(Utf16, Utf8ConvertsOnlyWhenWellFormed) {
  const std::vector<Utf8Case> cases = {
      {"empty", "", ""},
      {"ASCII and NUL", "A\0"s, "A\0\0\0"s},
      {"two bytes", "\xC3\xA9", "\xE9\0"s},
      {"three bytes", "\xE4\xB8\xAD", "\x2D\x4E"},
      {"four bytes become a surrogate pair", "\xF0\x9D\x84\x9E", "\x34\xD8\x1E\xDD"},
      {"highest code point", "\xF4\x8F\xBF\xBF", "\xFF\xDB\xFF\xDF"},
      {"cut short", "a\xE4\xB8", std::nullopt},
      {"lone continuation byte", "\x80", std::nullopt},
      {"overlong", "\xC0\xAF", std::nullopt},
      {"overlong three bytes", "\xE0\x80\xAF", std::nullopt},
      {"encoded surrogate", "\xED\xA0\x80", std::nullopt},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
      {"five-byte form", "\xF8\x88\x80\x80\x80", std::nullopt},
      {"continuation missing", "\xC3(", std::nullopt},
  };
  for (const Utf8Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(platform::IsValidUtf8(c.utf8), c.utf16.has_value());
    EXPECT_EQ(platform::Utf8ToUtf16Le(c.utf8), c.utf16);
    if (c.utf16) {
      EXPECT_EQ(platform::Utf16LeToUtf8(*c.utf16), c.utf8);
      EXPECT_EQ(platform::Utf16LeToUtf8Lenient(*c.utf16), c.utf8);
    }
  }
}

// One UTF-16LE input with its strict and lenient readings.
struct Utf16Case {
  const char* label;
  std::string utf16;
  std::optional<std::string> strict;  // nothing: not well-formed UTF-16
  std::string lenient;
};

// Lenient reading writes U+FFFD, bytes EF BF BD, for each unpaired surrogate and drops an odd last
// byte where strict reading gives nothing.
TEST(Utf16, LenientReadingMendsWhatStrictReadingRefuses) {
  const std::string kReplacement = "\xEF\xBF\xBD";
  const std::vector<Utf16Case> cases = {
      {"pair", "\x34\xD8\x1E\xDD", "\xF0\x9D\x84\x9E", "\xF0\x9D\x84\x9E"},
      {"lone high surrogate", "\x00\xD8"s, std::nullopt, kReplacement},
      {"lone low surrogate", "\x00\xDC"s, std::nullopt, kReplacement},
      {"pair in the wrong order", "\x00\xDC\x00\xD8"s, std::nullopt, kReplacement + kReplacement},
      {"high surrogate before a letter", "\x00\xD8\x41\x00"s, std::nullopt, kReplacement + "A"},
      {"odd last byte", "\x41\x00\x42"s, std::nullopt, "A"},
  };
  for (const Utf16Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(platform::Utf16LeToUtf8(c.utf16), c.strict);
    EXPECT_EQ(platform::Utf16LeToUtf8Lenient(c.utf16), c.lenient);
  }
}

}  // namespace
