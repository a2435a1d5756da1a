// Our page in place of a load that failed or a page process that ended: the address, the reason
// in plain words and a button that tries again.
#pragma once

#include <string>

namespace platform::browser {

enum class LoadFailure {
  kHostNotFound,
  kSecureConnection,
  kInvalidCertificate,
  kConnectionRefused,
  kTimedOut,
  kNetworkUnreachable,
  kProxy,
  kOther,
  kProcessEnded,
  kProcessOutOfMemory,
};

struct ErrorPage {
  std::string heading;
  std::string reason;
  std::string action;
};

ErrorPage ErrorPageFor(LoadFailure failure);

// The page as HTML: `page` filled into the template for the failed `url`, with what the engine
// said in `detail`. Everything filled in is escaped: addresses and messages come from outside.
std::string ErrorPageHtml(const ErrorPage& page, const std::string& url, const std::string& detail);

}  // namespace platform::browser
