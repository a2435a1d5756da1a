// Which addresses belong to the service: the client shows the service and nothing else. Every
// address is read as the web engine reads it.
#pragma once

#include <string>
#include <vector>

// True for an absolute http or https address whose host is the required domain or one of its
// subdomains. The settings dialog's own check is a looser substring test; this one decides what
// is loaded.
bool IsServiceDomainUrl(const std::string& url);

// True for addresses that may be shown inside the program: the service's hosts (`hosts`, and the
// required domain with its subdomains) over http or https; the blank page, a frame's own source
// and data: addresses, which hold only what the service's page put there; and blob: addresses
// that the service's pages made.
bool IsServiceAddress(const std::string& url, const std::vector<std::string>& hosts);

// The lower-case host of an absolute address, or empty.
std::string HostOf(const std::string& url);

// Hosts outside the required domain that the service's own pages need inside (sign-in or
// payment pages), fixed when the program is built; none unless the build names some.
std::vector<std::string> ExtraServiceHosts();
