// Addresses read as a web engine reads them: each case below is one where a looser reading would
// see another host than the one the engine loads.
#include <gtest/gtest.h>

#include "platform/Url.h"

using platform::ParseUrl;

TEST(Url, ReadsTheHostTheEngineLoads) {
  const struct {
    const char* url;
    const char* scheme;
    const char* host;
    int port;
  } cases[] = {
      {"http://demo.brenvale.example/", "http", "demo.brenvale.example", -1},
      {"HTTPS://Demo.Brenvale.EXAMPLE:443/x", "https", "demo.brenvale.example", -1},
      {"http://demo.brenvale.example:8080", "http", "demo.brenvale.example", 8080},
      {"http://evil.test\\@x.brenvale.example/", "http", "evil.test", -1},
      {"http://x.brenvale.example@evil.test/", "http", "evil.test", -1},
      {"http://a@b@evil.test:81/", "http", "evil.test", 81},
      {"http:\\\\evil.test\\brenvale.example", "http", "evil.test", -1},
      {"http:evil.test/x", "http", "evil.test", -1},
      {"http:///evil.test", "http", "evil.test", -1},
      {"  http://ev\til.te\nst/  ", "http", "evil.test", -1},
      {"http://%65vil.test/", "http", "evil.test", -1},
      {"http://demo.brenvale.example./", "http", "demo.brenvale.example.", -1},
      {"http://0x7f.1/", "http", "127.0.0.1", -1},
      {"http://2130706433/", "http", "127.0.0.1", -1},
      {"http://0177.0.0.01/", "http", "127.0.0.1", -1},
      {"http://[::1]:8080/", "http", "[::1]", 8080},
      {"mailto:shop@brenvale.example", "mailto", "", -1},
      {"about:blank", "about", "", -1},
  };
  for (const auto& c : cases) {
    const auto url = ParseUrl(c.url);
    ASSERT_TRUE(url) << c.url;
    EXPECT_EQ(url->Scheme, c.scheme) << c.url;
    EXPECT_EQ(url->Host, c.host) << c.url;
    EXPECT_EQ(url->Port, c.port) << c.url;
  }
}

TEST(Url, RefusesWhatIsNotAnAddressOrCouldBeReadOtherwise) {
  for (const char* url : {
           "",
           "brenvale.example",
           "/relative/path",
           "1http://x/",
           "http://",
           "http://host:port/",
           "http://host:65536/",
           "http://a:1:2/",
           "http://ev%00il.test/",
           "http://evil%2Etest%2F.brenvale.example/",
           "http://商店.brenvale.example/",
           "http://xn--ss-.brenvale.example%C3%9F/",
           "http://256.0.0.1/",
           "http://1.2.3.4.5/",
           "http://[::1/",
       }) {
    EXPECT_FALSE(ParseUrl(url)) << url;
  }
}

TEST(Url, CredentialsAreKeptApartAndLeftOutWhenTheAddressIsShown) {
  const auto url = ParseUrl("http://demo:demo1234@erp.brenvale.example:8080/login?next=/a\\b#x");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->UserName, "demo");
  EXPECT_EQ(url->Password, "demo1234");
  EXPECT_EQ(platform::WithoutCredentials(*url),
            "http://erp.brenvale.example:8080/login?next=/a\\b#x");
  EXPECT_EQ(platform::WithoutCredentials(*ParseUrl("http://u@x.test\\a\\b")), "http://x.test/a/b");
}
