/*
 * Parses addresses into scheme, credentials, host, port and the rest, so that an address can be
 * shown without its credentials. ParseUrl cleans the text and lowercases the scheme. For schemes
 * with a default port it splits the authority and normalises the host; any other scheme keeps
 * everything after the colon as Rest. WithoutCredentials rebuilds the text from scheme, host, any
 * stored port and Rest. ShownAddress falls back to the raw text when parsing fails.
 */
#include "platform/Url.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

namespace {

// ASCII-only tests, independent of the C locale.
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The schemes whose addresses always have a host, with their default ports.
int DefaultPort(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  if (scheme == "ftp") return 21;
  return -1;
}

// Leading and trailing controls and spaces go, and tabs and line breaks anywhere.
std::string Clean(const std::string& url) {
  std::size_t first = 0;
  std::size_t last = url.size();
  while (first < last && static_cast<unsigned char>(url[first]) <= 0x20) ++first;
  while (last > first && static_cast<unsigned char>(url[last - 1]) <= 0x20) --last;
  std::string cleaned;
  for (std::size_t i = first; i < last; ++i) {
    if (url[i] != '\t' && url[i] != '\n' && url[i] != '\r') cleaned += url[i];
  }
  return cleaned;
}

std::string PercentDecode(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A '%' without two hex digits after it is kept as it is, so "%4g" stays literal while "a%2Eb"
    // becomes "a.b".
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      // Any byte can result, including forbidden ones; ParseHost checks after decoding, so "%2F"
      // yields '/' and is refused.
      decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

bool IsForbiddenInDomain(unsigned char c) {
  if (c <= 0x20 || c == 0x7F) return true;
  for (const char forbidden : std::string_view("#%/:<>?@[\\]^|")) {
    if (c == static_cast<unsigned char>(forbidden)) return true;
  }
  return false;
}

// Always returns at least one part: "" gives one empty part, and "a..b" gives "a", "", "b".
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// A part of an IPv4 address: decimal, octal with a leading 0, or hexadecimal with 0x.
std::optional<std::uint64_t> Ipv4Number(std::string_view part) {
  // A lone "0" is decimal, "08" fails because 8 is not an octal digit, and a bare "0x" reads as 0.
  if (part.empty()) return std::nullopt;
  int base = 10;
  if (part.size() >= 2 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X')) {
    base = 16;
    part.remove_prefix(2);
  } else if (part.size() >= 2 && part[0] == '0') {
    base = 8;
    part.remove_prefix(1);
  }
  std::uint64_t number = 0;
  for (const char c : part) {
    const int digit = HexValue(c);
    if (digit < 0 || digit >= base) return std::nullopt;
    number = number * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (number > 0xFFFFFFFFull) return 0x100000000ull;  // too big, whatever follows
  }
  return number;
}

bool EndsInANumber(std::string_view host) {
  std::vector<std::string_view> labels = Split(host, '.');
  // A trailing dot is ignored, so "1.2.3.4." is judged by "4"; Split never returns an empty list,
  // so back() always has a label.
  if (labels.back().empty() && labels.size() > 1) labels.pop_back();
  const std::string_view last = labels.back();
  if (!last.empty() && last.find_first_not_of("0123456789") == std::string_view::npos) return true;
  // A label counts as a number when it is all decimal digits or valid hexadecimal with 0x; "0a"
  // and "08" do not.
  return Ipv4Number(last).has_value() && last.size() >= 2 && last[0] == '0' &&
         (last[1] == 'x' || last[1] == 'X');
}

std::optional<std::string> Ipv4(std::string_view host) {
  std::vector<std::string_view> parts = Split(host, '.');
  if (parts.back().empty() && parts.size() > 1) parts.pop_back();
  if (parts.size() > 4) return std::nullopt;
  std::vector<std::uint64_t> numbers;
  for (const std::string_view part : parts) {
    const auto number = Ipv4Number(part);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
    if (numbers[i] > 255) return std::nullopt;
  }
  // The last number fills the bytes left: below 2^32 alone, 2^24 after one part, 2^8 after three.
  // An oversized part read as 2^32 fails here.
  if (numbers.back() >= (1ull << (8 * (5 - numbers.size())))) return std::nullopt;
  std::uint64_t address = numbers.back();
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) address += numbers[i] << (8 * (3 - i));
  return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
         std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

std::optional<std::string> ParseHost(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() == '[') {
    // Bracketed hosts are only checked to hold hex digits, colons and dots, then lowercased;
    // anything shorter than "[::]" is refused.
    if (text.back() != ']' || text.size() < 4) return std::nullopt;
    std::string address = "[";
    for (const char c : text.substr(1, text.size() - 2)) {
      if (HexValue(c) < 0 && c != ':' && c != '.') return std::nullopt;
      address += Lower(c);
    }
    return address + "]";
  }
  std::string host;
  for (const char c : PercentDecode(text)) {
    const auto code = static_cast<unsigned char>(c);
    // Outside ASCII the engine maps the name by international rules this parser does not hold.
    if (code >= 0x80 || IsForbiddenInDomain(code)) return std::nullopt;
    host += Lower(c);
  }
  // A host ending in a number must be a whole IPv4 address, so "example.1" fails the entire parse.
  if (EndsInANumber(host)) return Ipv4(host);
  return host;
}

}  // namespace

std::optional<TUrl> ParseUrl(const std::string& raw) {
  const std::string url = Clean(raw);
  const std::size_t colon = url.find(':');
  // The scheme must start with a letter, so an address starting ":" or "1:" is refused.
  if (colon == std::string::npos || colon == 0 || !IsAlpha(url[0])) return std::nullopt;
  TUrl parts;
  for (std::size_t i = 0; i < colon; ++i) {
    const char c = url[i];
    if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    parts.Scheme += Lower(c);
  }
  const int defaultPort = DefaultPort(parts.Scheme);
  if (defaultPort < 0) {
    // Host stays empty, so "mailto:a@b" keeps "a@b" as Rest.
    parts.Rest = url.substr(colon + 1);
    return parts;
  }
  // Web addresses: any run of slashes and backslashes leads to the authority, which ends at the
  // first slash, backslash, question mark or number sign.
  std::size_t start = colon + 1;
  while (start < url.size() && (url[start] == '/' || url[start] == '\\')) ++start;
  // Without a terminator the authority runs to the end of the text.
  const std::size_t end = std::min(url.find_first_of("/\\?#", start), url.size());
  std::string_view authority = std::string_view(url).substr(start, end - start);
  // The last @ ends the credentials.
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    const std::string_view credentials = authority.substr(0, at);
    // The first colon splits the credentials, so "u:p:q@h" gives user "u" and password "p:q".
    const std::size_t separator = credentials.find(':');
    parts.UserName = std::string(credentials.substr(0, separator));
    if (separator != std::string_view::npos) {
      parts.Password = std::string(credentials.substr(separator + 1));
    }
    authority.remove_prefix(at + 1);
  }
  std::size_t portAt = std::string_view::npos;
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    // The port is looked for only after ']', so the colons of an IPv6 address are not taken for
    // one; any other character there, as in "[::1]x", is refused.
    if (close != std::string_view::npos && close + 1 < authority.size()) portAt = close + 1;
  } else {
    portAt = authority.find(':');
  }
  if (portAt != std::string_view::npos) {
    if (authority[portAt] != ':') return std::nullopt;
    const std::string_view port = authority.substr(portAt + 1);
    if (port.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    if (!port.empty()) {
      long number = 0;
      for (const char c : port) {
        number = number * 10 + (c - '0');
        // Stopping above 65535 also keeps a long run of digits from overflowing.
        if (number > 65535) return std::nullopt;
      }
      if (number != defaultPort) parts.Port = static_cast<int>(number);
    }
    authority = authority.substr(0, portAt);
  }
  auto host = ParseHost(authority);
  if (!host) return std::nullopt;
  parts.Host = std::move(*host);
  parts.Rest = url.substr(end);
  const std::size_t pathEnd = std::min(parts.Rest.find_first_of("?#"), parts.Rest.size());
  // Backslashes turn into slashes only in the path; "\a\b?x\y" becomes "/a/b?x\y".
  for (std::size_t i = 0; i < pathEnd; ++i) {
    if (parts.Rest[i] == '\\') parts.Rest[i] = '/';
  }
  return parts;
}

std::string WithoutCredentials(const TUrl& url) {
  // Host is empty only in results for schemes without a default port, which are rebuilt as scheme,
  // colon, Rest.
  if (url.Host.empty()) return url.Scheme + ":" + url.Rest;
  std::string text = url.Scheme + "://" + url.Host;
  if (url.Port >= 0) text += ":" + std::to_string(url.Port);
  return text + url.Rest;
}

std::string ShownAddress(const std::string& url) {
  const auto parts = ParseUrl(url);
  // Text that does not parse is shown unchanged, credentials included.
  return parts ? WithoutCredentials(*parts) : url;
}

}  // namespace platform
