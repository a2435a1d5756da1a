#include "shell/ServiceAddress.h"

#include <algorithm>

#include "platform/Url.h"

namespace {

const std::string kRequiredDomain = QUOVASTA_REQUIRED_DOMAIN;

bool IsWebScheme(const std::string& scheme) { return scheme == "http" || scheme == "https"; }

bool InRequiredDomain(const std::string& host) {
  const std::string suffix = "." + kRequiredDomain;
  return host == kRequiredDomain ||
         (host.size() > suffix.size() &&
          host.compare(host.size() - suffix.size(), suffix.size(), suffix) == 0);
}

}  // namespace

bool IsServiceDomainUrl(const std::string& url) {
  const auto parts = platform::ParseUrl(url);
  return parts && IsWebScheme(parts->Scheme) && InRequiredDomain(parts->Host);
}

bool IsServiceAddress(const std::string& url, const std::vector<std::string>& hosts) {
  if (url == "about:blank") return true;
  const auto parts = platform::ParseUrl(url);
  if (!parts) return false;
  if (parts->Scheme == "data" || parts->Scheme == "blob") return true;
  if (!IsWebScheme(parts->Scheme) || parts->Host.empty()) return false;
  return InRequiredDomain(parts->Host) ||
         std::find(hosts.begin(), hosts.end(), parts->Host) != hosts.end();
}

std::string HostOf(const std::string& url) {
  const auto parts = platform::ParseUrl(url);
  return parts ? parts->Host : "";
}
