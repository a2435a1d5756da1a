// Our page in place of a load that failed or a page process that ended: the address, the reason
// in plain words and a button that tries again.
#pragma once

#include <optional>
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
  kGateway,  // a proxy or gateway answered that it could not reach the service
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

// The failure an answer of the server's stands for when it is no page of the service's own but a
// gateway's word that the service could not be reached; nothing for every other answer, which
// shows what the service sent.
std::optional<LoadFailure> FailureOfStatus(int status);

// The page as HTML: `page` filled into the template for the failed `url`, with what the engine
// said in `detail`. Everything filled in is escaped: addresses and messages come from outside.
std::string ErrorPageHtml(const ErrorPage& page, const std::string& url, const std::string& detail);

}  // namespace platform::browser
