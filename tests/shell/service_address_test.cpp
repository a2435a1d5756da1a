/*
 * Tests which addresses count as the service's own and which are allowed as the stored address.
 */
#include <gtest/gtest.h>

#include "shell/ServiceAddress.h"

// Blank, data and blob pages stay inside. Hosts match without case and with any port, and the
// required domain and its subdomains are accepted even when not in hosts. A look-alike name, a
// host placed in the user part or the path, another scheme and any other about: page are all
// refused.
TEST(ServiceAddress, OnlyTheServiceStaysInside) {
  const std::vector<std::string> hosts = {"demo.brenvale.example", "erp.shop.test"};
  const struct {
    const char* url;
    bool inside;
  } cases[] = {
      {"about:blank", true},
      {"data:text/html,hi", true},
      {"blob:http://demo.brenvale.example/1234", true},
      {"http://demo.brenvale.example/", true},
      {"https://DEMO.Brenvale.Example/login", true},
      {"http://erp.shop.test:8080/x", true},
      {"https://brenvale.example", true},
      {"https://a.b.brenvale.example/", true},
      {"http://evilbrenvale.example/", false},
      {"http://brenvale.example.evil.test/", false},
      {"http://brenvale.example@evil.test/", false},
      {"http://elsewhere.test/brenvale.example", false},
      {"ftp://demo.brenvale.example/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"about:config", false},
      {"not an address", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsServiceAddress(c.url, hosts), c.inside) << c.url;
}

// The stored address needs an http or https scheme and a non-empty host in the required domain.
TEST(ServiceAddress, StoredAddressMustBeInTheRequiredDomain) {
  const struct {
    const char* url;
    bool accepted;
  } cases[] = {
      {"http://brenvale.example", true},
      {"https://shop1.brenvale.example/erp/", true},
      {"http://elsewhere.test/brenvale.example", false},
      {"brenvale.example", false},
      {"http://", false},
      {"http://Brenvale.example.test", false},
      {"mailto:x@brenvale.example", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsServiceDomainUrl(c.url), c.accepted) << c.url;
  // HostOf lowercases the host and drops the port and the path.
  EXPECT_EQ(HostOf("https://Shop1.Brenvale.Example:444/x"), "shop1.brenvale.example");
}
