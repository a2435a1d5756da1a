#include "platform/browser/Navigation.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/Url.h"

namespace platform::browser {

namespace {

// The engine writes an address with an empty path as "/"; the program may not have.
bool SameAddress(std::string a, std::string b) {
  if (!a.empty() && a.back() == '/') a.pop_back();
  if (!b.empty() && b.back() == '/') b.pop_back();
  return !a.empty() && a == b;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

bool MayLeaveForDefaultBrowser(const std::string& url) {
  const auto parts = ParseUrl(url);
  return parts &&
         (parts->Scheme == "http" || parts->Scheme == "https" || parts->Scheme == "mailto");
}

std::string SafeMailto(const std::string& url) {
  const auto parts = ParseUrl(url);
  if (!parts || parts->Scheme != "mailto") return "";
  std::string rest = parts->Rest.substr(0, parts->Rest.find('#'));
  const std::size_t question = rest.find('?');
  std::string safe = "mailto:" + rest.substr(0, question);
  if (question == std::string::npos) return safe;
  std::vector<std::string> kept;
  std::size_t start = question + 1;
  while (start <= rest.size()) {
    const std::size_t end = std::min(rest.find('&', start), rest.size());
    const std::string field = rest.substr(start, end - start);
    const std::string name = Lower(field.substr(0, field.find('=')));
    if (name == "subject" || name == "body" || name == "cc" || name == "bcc") kept.push_back(field);
    start = end + 1;
  }
  for (std::size_t i = 0; i < kept.size(); ++i) safe += (i == 0 ? "?" : "&") + kept[i];
  return safe;
}

bool NavigationPolicy::StaysInside(const std::string& url) const {
  return !staysInside || staysInside(url) || SameAddress(url, navigated);
}

Destination NavigationPolicy::Decide(const NavigationRequest& request, bool gesture) const {
  if (StaysInside(request.url)) return Destination::kInside;
  // Data sent to another site cannot be handed to the default browser; and without a step of
  // the user's, a page may not send the user anywhere else.
  if (request.post || !gesture || !MayLeaveForDefaultBrowser(request.url)) {
    return Destination::kNowhere;
  }
  return Destination::kDefaultBrowser;
}

}  // namespace platform::browser
