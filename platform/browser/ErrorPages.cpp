/*
 * Builds the HTML shown in place of a failed load. ErrorPageFor picks the heading, reason and
 * action texts for a failure. FailureOfStatus turns the gateway statuses into a failure.
 * ErrorPageHtml copies the template and fills each placeholder through Fill, which escapes every
 * value: the texts, the address, the detail and the skin's colours.
 */
#include "platform/browser/ErrorPages.h"

#include "platform/Skin.h"
#include "platform/Url.h"
#include "platform/browser/ErrorPageTemplate.h"

namespace platform::browser {

namespace {

// Replaces the five characters that HTML treats specially, so an address or a server's detail goes
// in as plain text, in element content or in a quoted attribute. Every other byte, UTF-8 included,
// passes unchanged.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// Fills every {{field}} with `text`, escaped.
void Fill(std::string& html, const std::string& field, const std::string& text) {
  const std::string placeholder = "{{" + field + "}}";
  const std::string value = Escaped(text);
  // The search resumes after the inserted value, so a value that itself holds the placeholder is
  // not filled again, and the loop ends.
  for (auto at = html.find(placeholder); at != std::string::npos;
       at = html.find(placeholder, at + value.size())) {
    html.replace(at, placeholder.size(), value);
  }
}

}  // namespace

ErrorPage ErrorPageFor(LoadFailure failure) {
  const std::string notLoaded = "无法打开网页";
  const std::string retry = "重试";
  switch (failure) {
    case LoadFailure::kHostNotFound:
      return {notLoaded, "找不到该网址的服务器。请检查网址是否正确，以及电脑是否已连接网络。",
              retry};
    case LoadFailure::kSecureConnection:
      return {notLoaded, "无法与服务器建立安全连接。为保护您的数据，已停止打开该网页。", retry};
    case LoadFailure::kInvalidCertificate:
      return {notLoaded, "服务器的安全证书无效。为保护您的数据，已停止打开该网页。", retry};
    case LoadFailure::kConnectionRefused:
      return {notLoaded, "服务器拒绝了连接。服务可能暂时停止，请稍后重试。", retry};
    case LoadFailure::kTimedOut:
      return {notLoaded, "服务器长时间没有响应。请检查网络连接后重试。", retry};
    case LoadFailure::kNetworkUnreachable:
      return {notLoaded, "网络不通。请检查电脑是否已连接网络。", retry};
    case LoadFailure::kProxy:
      return {notLoaded, "无法通过代理服务器连接。请检查代理设置。", retry};
    case LoadFailure::kGateway:
      return {notLoaded, "服务暂时无法访问：代理服务器或网关没有得到服务的回应。请稍后重试。",
              retry};
    // kOther leaves the switch for the general text below, as does any value not listed.
    case LoadFailure::kOther:
      break;
    case LoadFailure::kProcessEnded:
      return {"网页已停止运行", "显示网页的进程意外结束。未保存的内容可能已丢失。", "重新加载"};
    case LoadFailure::kProcessOutOfMemory:
      return {"网页已停止运行", "显示网页的进程占用内存过多，已被结束。", "重新加载"};
  }
  return {notLoaded, "网页没有打开。请检查网络连接后重试。", retry};
}

// Only 502 and 504 give a failure; any other status lets the page's own answer be shown.
std::optional<LoadFailure> FailureOfStatus(int status) {
  // 502 Bad Gateway and 504 Gateway Timeout.
  if (status == 502 || status == 504) return LoadFailure::kGateway;
  return std::nullopt;
}

std::string ErrorPageHtml(const ErrorPage& page, const std::string& url,
                          const std::string& detail) {
  std::string html = kErrorPageTemplate;
  Fill(html, "heading", page.heading);
  // ShownAddress leaves out any user name and password, so they never appear on the page.
  Fill(html, "address", ShownAddress(url));
  Fill(html, "reason", page.reason);
  Fill(html, "action", page.action);
  Fill(html, "detail", detail);
  Fill(html, "skin_face", HtmlColour(ProgramSkin.Face));
  Fill(html, "skin_text", HtmlColour(ProgramSkin.Text));
  Fill(html, "skin_accent", HtmlColour(ProgramSkin.Accent));
  Fill(html, "skin_light", HtmlColour(ProgramSkin.Light));
  Fill(html, "skin_shadow", HtmlColour(ProgramSkin.Shadow));
  return html;
}

}  // namespace platform::browser
