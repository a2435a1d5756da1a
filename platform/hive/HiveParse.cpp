// Reads a hive from the text syntax of registry export files. Every line must be understood:
// a file that holds anything else is not ours to rewrite.
#include <cstdint>

#include "platform/Utf16.h"
#include "platform/hive/Hive.h"
#include "platform/hive/HiveNames.h"

namespace platform::registry {
namespace {

// The first line must be exactly this text once trimmed; anything else means the file is refused
// as a whole.
constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Compared with SameName, so a section may spell the root in any case, such as
// "[hkey_current_user\Software]".
constexpr std::string_view kRootName = "HKEY_CURRENT_USER";

// Strips spaces, tabs and carriage returns from both ends, so lines ending in "\r\n" read like
// lines ending in "\n"; a blank string becomes empty.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// -1 marks a character that is not a hex digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// 1 to 8 hex digits, nothing else.
std::optional<std::uint32_t> ParseHexNumber(std::string_view s) {
  // Nine or more digits are refused rather than left to shift high bits away: "FFFFFFFF" is the
  // largest accepted.
  if (s.empty() || s.size() > 8) return std::nullopt;
  std::uint32_t number = 0;
  for (const char c : s) {
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    number = number << 4 | static_cast<std::uint32_t>(digit);
  }
  return number;
}

// Splits on '\n' alone. Text ending in '\n' yields one last empty line, and empty text yields one
// empty line before Next returns false.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  bool Next(std::string_view& line) {
    if (pos_ > text_.size()) return false;
    const std::size_t end = std::min(text_.find('\n', pos_), text_.size());
    line = text_.substr(pos_, end - pos_);
    // May step one past the end, which is what makes the next call return false.
    pos_ = end + 1;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// A quoted string starting at `pos`, unescaped; `pos` ends past the closing quote.
std::optional<std::string> ParseQuoted(std::string_view s, std::size_t& pos) {
  if (pos >= s.size() || s[pos] != '"') return std::nullopt;
  std::string out;
  for (++pos; pos < s.size(); ++pos) {
    const char c = s[pos];
    const auto code = static_cast<unsigned char>(c);
    if (c == '"') {
      ++pos;
      return out;
    }
    if ((code < 0x20 && c != '\t') || code == 0x7F) return std::nullopt;
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash as the last character cannot start an escape, so the string is refused.
    if (++pos == s.size()) return std::nullopt;
    if (s[pos] == '\\' || s[pos] == '"') {
      out += s[pos];
    } else if (s[pos] == 'x' && pos + 2 < s.size() && HexDigit(s[pos + 1]) >= 0 &&
               HexDigit(s[pos + 1]) < 8 && HexDigit(s[pos + 2]) >= 0) {
      // "\x0a" appends the byte 0x0A; the first digit's limit keeps every escaped byte at or below
      // 0x7F.
      out += static_cast<char>(HexDigit(s[pos + 1]) << 4 | HexDigit(s[pos + 2]));
      pos += 2;
    } else {
      return std::nullopt;
    }
  }
  // Running out of text before a closing quote is a failure.
  return std::nullopt;
}

// Comma-separated bytes of two hex digits each.
std::optional<std::string> ParseHexList(std::string_view s) {
  std::string bytes;
  s = Trim(s);
  // "hex:" with nothing after it is a value of zero bytes.
  if (s.empty()) return bytes;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(s.find(',', start), s.size());
    const std::string_view token = Trim(s.substr(start, end - start));
    // Each token must be exactly two digits, so "0a, ff" gives two bytes while "a" or "0a,,ff"
    // fails.
    if (token.size() != 2 || HexDigit(token[0]) < 0 || HexDigit(token[1]) < 0) {
      return std::nullopt;
    }
    bytes += static_cast<char>(HexDigit(token[0]) << 4 | HexDigit(token[1]));
    if (end == s.size()) return bytes;
    start = end + 1;
  }
}

// The key a section header names, created in `hive`.
Key* ParseSection(std::string_view line, Hive& hive) {
  if (line.size() < 2 || line.back() != ']') return nullptr;
  const std::string_view inside = line.substr(1, line.size() - 2);
  const std::size_t slash = inside.find('\\');
  if (!SameName(inside.substr(0, slash), kRootName)) return nullptr;
  // A header with no backslash names the root itself.
  if (slash == std::string_view::npos) return &hive.root;
  const auto path = SplitKeyPath(inside.substr(slash + 1));
  if (!path || path->empty()) return nullptr;
  return &hive.CreateKey(*path);
}

// The data of a value line after its '=', with any continuation lines it needs.
bool ParseData(std::string_view data, LineReader& lines, Value& value) {
  // A string value is stored as UTF-16LE with a two-byte terminator: "ab" becomes 61 00 62 00 00
  // 00. The data is already trimmed, so nothing may follow the closing quote.
  if (!data.empty() && data.front() == '"') {
    std::size_t pos = 0;
    const auto text = ParseQuoted(data, pos);
    if (!text || pos != data.size()) return false;
    const auto utf16 = Utf8ToUtf16Le(*text);
    if (!utf16) return false;
    value.type = kRegSz;
    value.data = *utf16 + std::string(2, '\0');
    return true;
  }
  constexpr std::string_view kDword = "dword:";
  if (data.substr(0, kDword.size()) == kDword) {
    const auto number = ParseHexNumber(data.substr(kDword.size()));
    if (!number) return false;
    value.type = kRegDword;
    value.data.clear();
    // Bytes go lowest first: dword:0000012c is stored as 2c 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) value.data += static_cast<char>(*number >> shift);
    return true;
  }
  if (data.substr(0, 3) != "hex") return false;
  std::size_t colon = 3;
  value.type = kRegBinary;
  // "hex(2):" stores type 2; plain "hex:" keeps the binary type.
  if (data.substr(3, 1) == "(") {
    const std::size_t close = data.find(')', 4);
    if (close == std::string_view::npos) return false;
    const auto type = ParseHexNumber(data.substr(4, close - 4));
    if (!type) return false;
    value.type = *type;
    colon = close + 1;
  }
  if (data.substr(colon, 1) != ":") return false;
  std::string list(data.substr(colon + 1));
  // A trailing backslash joins the next line, trimmed, onto the list; a file that ends there is
  // refused.
  while (!list.empty() && list.back() == '\\') {
    list.pop_back();
    std::string_view next;
    if (!lines.Next(next)) return false;
    list += Trim(next);
  }
  auto bytes = ParseHexList(list);
  if (!bytes) return false;
  value.data = std::move(*bytes);
  return true;
}

bool ParseValue(std::string_view line, LineReader& lines, Key& key) {
  Value value;
  std::size_t pos = 0;
  // The caller skips empty lines, so front() has a character. '@' is the unnamed value, and a
  // quoted empty name is refused, so '@' is the only way to write the unnamed value.
  if (line.front() == '@') {
    pos = 1;
  } else {
    auto name = ParseQuoted(line, pos);
    if (!name || name->empty()) return false;
    value.name = std::move(*name);
  }
  const std::string_view rest = Trim(line.substr(pos));
  if (rest.empty() || rest.front() != '=') return false;
  if (!ParseData(Trim(rest.substr(1)), lines, value)) return false;
  key.SetValue(value.name, value.type, std::move(value.data));
  return true;
}

}  // namespace

std::optional<Hive> ParseHive(std::string_view text) {
  // Checked before the byte order mark is stripped, so invalid bytes fail the whole file.
  if (!IsValidUtf8(text)) return std::nullopt;
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  LineReader lines(text);
  std::string_view line;
  if (!lines.Next(line) || Trim(line) != kHeader) return std::nullopt;
  Hive hive;
  Key* key = nullptr;
  while (lines.Next(line)) {
    line = Trim(line);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      key = ParseSection(line, hive);
      if (!key) return std::nullopt;
    } else if (!key || !ParseValue(line, lines, *key)) {
      return std::nullopt;
    }
  }
  return hive;
}

}  // namespace platform::registry
