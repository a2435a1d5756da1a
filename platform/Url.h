// Web addresses taken apart by the platform's own parser.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct TUrl {
  std::string Scheme;  // lower case
  std::string Host;    // lower case, empty when the address has none
};

// The parts of an absolute address, or nothing when `url` is not one.
std::optional<TUrl> ParseUrl(const std::string& url);

}  // namespace platform
