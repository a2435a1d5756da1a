// Which addresses belong to the service: the client shows the service and nothing else.
#pragma once

#include <string>
#include <vector>

// True for an absolute http or https address whose host is the required domain or one of its
// subdomains. The settings dialog's own check is a looser substring test; this one decides what
// is loaded.
bool IsServiceDomainUrl(const std::string& url);

// True for addresses that may be shown inside the program: the service's hosts (`hosts`, and the
// required domain with its subdomains) over http or https, and the blank page, data: and blob:.
bool IsServiceAddress(const std::string& url, const std::vector<std::string>& hosts);

// The lower-case host of an absolute address, or empty.
std::string HostOf(const std::string& url);
