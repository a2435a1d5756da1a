/*
 * Parses a URL with GLib's GUri and returns its scheme and host, both lowercased in ASCII; text
 * that GUri cannot parse gives nothing.
 */
#include "platform/Url.h"

#include <glib.h>

#include <memory>

namespace platform {

std::optional<TUrl> ParseUrl(const std::string& url) {
  std::unique_ptr<GUri, decltype(&g_uri_unref)> uri(
      g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr), &g_uri_unref);
  if (!uri) return std::nullopt;
  TUrl parts;
  std::unique_ptr<char, decltype(&g_free)> scheme(g_ascii_strdown(g_uri_get_scheme(uri.get()), -1),
                                                  &g_free);
  parts.Scheme = scheme.get();
  // A URL without a host leaves Host as TUrl's default.
  if (const char* host = g_uri_get_host(uri.get())) {
    std::unique_ptr<char, decltype(&g_free)> lower(g_ascii_strdown(host, -1), &g_free);
    parts.Host = lower.get();
  }
  return parts;
}

}  // namespace platform
