// Web addresses read as web engines read them (the web's URL rules), so that a decision about an
// address concerns the host the engine will really load.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct TUrl {
  std::string Scheme;  // lower case
  // Lower case: a domain, an IPv4 address in dotted form or an IPv6 address in brackets; empty
  // for addresses without a host (about:, data:, mailto:...).
  std::string Host;
  int Port = -1;  // -1 for the scheme's default port
  std::string UserName;
  std::string Password;
  // What follows the host: path, query and fragment as written (with a backslash read as a
  // slash in web addresses); for addresses without a host, everything after the scheme's colon.
  std::string Rest;
};

// The parts of an absolute address, or nothing when `url` is not one, or when the engine could
// read it otherwise than this parser would (a host with characters outside ASCII).
std::optional<TUrl> ParseUrl(const std::string& url);

// The address again, without a user name or password.
std::string WithoutCredentials(const TUrl& url);
// The address as the user may see it, on the screen of a shop's counter: without a user name or
// password.
std::string ShownAddress(const std::string& url);

}  // namespace platform
