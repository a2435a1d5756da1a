/*
 * Decides which addresses the client may show by parsing each one with the platform's URL parser
 * and comparing its scheme and host. Hosts in the required domain or its subdomains count; other
 * hosts count only when they are listed. ExtraServiceHosts builds that list from the build's
 * entries, parsing each one as an http address.
 */
#include "shell/ServiceAddress.h"

#include <algorithm>

#include "platform/Url.h"

namespace {

const std::string kRequiredDomain = QUOVASTA_REQUIRED_DOMAIN;

bool IsWebScheme(const std::string& scheme) { return scheme == "http" || scheme == "https"; }

bool InRequiredDomain(std::string host) {
  // The engine takes a name with a trailing dot for the same name.
  if (!host.empty() && host.back() == '.') host.pop_back();
  const std::string suffix = "." + kRequiredDomain;
  // Example: with domain d.com, host d.com matches exactly and a.d.com matches by suffix. xd.com
  // does not match, because the suffix carries the leading dot, and .d.com fails the length check.
  return host == kRequiredDomain ||
         (host.size() > suffix.size() &&
          host.compare(host.size() - suffix.size(), suffix.size(), suffix) == 0);
}

bool IsServiceHost(const std::string& host, const std::vector<std::string>& hosts) {
  return InRequiredDomain(host) || std::find(hosts.begin(), hosts.end(), host) != hosts.end();
}

}  // namespace

bool IsServiceDomainUrl(const std::string& url) {
  const auto parts = platform::ParseUrl(url);
  return parts && IsWebScheme(parts->Scheme) && InRequiredDomain(parts->Host);
}

bool IsServiceAddress(const std::string& url, const std::vector<std::string>& hosts) {
  if (url == "about:blank" || url == "about:srcdoc") return true;
  const auto parts = platform::ParseUrl(url);
  if (!parts) return false;
  if (parts->Scheme == "data") return true;
  if (parts->Scheme == "blob") {
    // A blob carries the origin of the page that made it.
    const auto origin = platform::ParseUrl(parts->Rest);
    return origin && IsWebScheme(origin->Scheme) && IsServiceHost(origin->Host, hosts);
  }
  return IsWebScheme(parts->Scheme) && IsServiceHost(parts->Host, hosts);
}

std::string HostOf(const std::string& url) {
  const auto parts = platform::ParseUrl(url);
  return parts ? parts->Host : "";
}

std::vector<std::string> ExtraServiceHosts() {
  std::vector<std::string> hosts;
  const std::string listed = QUOVASTA_EXTRA_HOSTS;
  std::size_t start = 0;
  while (start < listed.size()) {
    // Entries are split at commas, semicolons and spaces. Runs of separators give empty pieces,
    // which are skipped, and a piece HostOf cannot parse gives an empty host, which is removed
    // below.
    const std::size_t end = std::min(listed.find_first_of(",; ", start), listed.size());
    if (end > start) hosts.push_back(HostOf("http://" + listed.substr(start, end - start)));
    start = end + 1;
  }
  hosts.erase(std::remove(hosts.begin(), hosts.end(), std::string()), hosts.end());
  return hosts;
}
