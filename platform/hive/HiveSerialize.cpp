// Writes a hive in the text syntax of registry export files.
#include <cstdio>

#include "platform/Utf16.h"
#include "platform/hive/Hive.h"

namespace platform::registry {
namespace {

constexpr const char* kHexDigits = "0123456789abcdef";
constexpr std::size_t kLineWidth = 76;

void AppendHexByte(std::string& out, unsigned char byte) {
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0x0F];
}

// Names may hold any character: control characters are escaped, so that a name stays on its line.
void AppendQuotedName(std::string& out, const std::string& name) {
  out += '"';
  for (const char c : name) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (code < 0x20 || code == 0x7F) {
      out += "\\x";
      AppendHexByte(out, code);
    } else {
      out += c;
    }
  }
  out += '"';
}

// The text of a string value when the quoted form can carry it: well-formed UTF-16 with one
// terminating NUL and no other control character than tab.
std::optional<std::string> QuotableText(const std::string& data) {
  if (data.size() < 2 || data[data.size() - 2] != '\0' || data.back() != '\0') return std::nullopt;
  auto text = Utf16LeToUtf8(std::string_view(data).substr(0, data.size() - 2));
  if (!text) return std::nullopt;
  for (const char c : *text) {
    const auto code = static_cast<unsigned char>(c);
    if ((code < 0x20 && c != '\t') || code == 0x7F) return std::nullopt;
  }
  return text;
}

void AppendQuotedText(std::string& out, const std::string& text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

void AppendHexList(std::string& out, std::size_t column, const std::string& data) {
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (i > 0) {
      out += ',';
      if (++column > kLineWidth) {
        out += "\\\n  ";
        column = 2;
      }
    }
    AppendHexByte(out, static_cast<unsigned char>(data[i]));
    column += 2;
  }
}

void AppendValue(std::string& out, const Value& value) {
  const std::size_t lineStart = out.size();
  if (value.name.empty()) {
    out += '@';
  } else {
    AppendQuotedName(out, value.name);
  }
  out += '=';
  std::optional<std::string> text;
  if (value.type == kRegSz && (text = QuotableText(value.data))) {
    AppendQuotedText(out, *text);
  } else if (value.type == kRegDword && value.data.size() == 4) {
    char digits[9];
    const auto& d = value.data;
    std::snprintf(digits, sizeof digits, "%02x%02x%02x%02x", static_cast<unsigned char>(d[3]),
                  static_cast<unsigned char>(d[2]), static_cast<unsigned char>(d[1]),
                  static_cast<unsigned char>(d[0]));
    out += "dword:";
    out += digits;
  } else {
    if (value.type == kRegBinary) {
      out += "hex:";
    } else {
      char prefix[16];
      std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(value.type));
      out += prefix;
    }
    AppendHexList(out, out.size() - lineStart, value.data);
  }
  out += '\n';
}

// `path` is the key's path; it is restored before returning. False as soon as the text grows
// beyond `limit`.
bool AppendKey(std::string& out, const Key& key, std::string& path, std::size_t limit) {
  out += "\n[";
  out += path;
  out += "]\n";
  for (const Value& value : key.Values()) AppendValue(out, value);
  if (out.size() > limit) return false;
  const std::size_t length = path.size();
  for (const Key& subkey : key.Subkeys()) {
    path += '\\';
    path += subkey.Name();
    if (!AppendKey(out, subkey, path, limit)) return false;
    path.resize(length);
  }
  return true;
}

}  // namespace

std::optional<std::string> SerializeHive(const Hive& hive, std::size_t limit) {
  std::string out = "Windows Registry Editor Version 5.00\n";
  std::string path = hive.root.Name();
  if (!AppendKey(out, hive.root, path, limit)) return std::nullopt;
  return out;
}

std::string SerializeHive(const Hive& hive) {
  return *SerializeHive(hive, std::string().max_size());
}

}  // namespace platform::registry
