/*
 * Builds the messages that need a value, such as a host, a file name, an address, a scheme or a
 * count, by joining that value into a fixed Chinese sentence. Texts without a value are constants
 * beside these declarations. Nothing filled in here is escaped or shortened.
 */
#include "platform/browser/Texts.h"

namespace platform::browser::text {

std::string SignInQuestion(const std::string& host, const std::string& realm, bool proxy,
                           bool retry) {
  // A proxy and a site get different opening sentences. The realm is added as a hint line only
  // when the server sent one, and a retry adds a line saying the name or password was wrong.
  std::string question = proxy ? "代理服务器“" + host + "”要求输入用户名和密码。"
                               : "网站“" + host + "”要求输入用户名和密码。";
  if (!realm.empty()) question += "\n提示：" + realm;
  if (retry) question += "\n用户名或密码不正确，请重新输入。";
  return question;
}

std::string ReplaceQuestion(const std::string& name) {
  return "文件“" + name + "”已经存在。要替换它吗？";
}

std::string DownloadFailed(const std::string& name, const std::string& reason) {
  return "文件“" + name + "”没有下载完成：" + reason;
}

// The count appears as plain digits, so 3 becomes "3" inside the sentence; zero is written the
// same way.
std::string Found(unsigned matches) { return "找到 " + std::to_string(matches) + " 处"; }

std::string DefaultBrowserFailed(const std::string& url) {
  return "无法用默认浏览器打开网址“" + url + "”，请检查系统的默认浏览器设置。";
}

std::string MailClientFailed(const std::string& url) {
  return "无法用默认的邮件程序打开“" + url + "”，请检查系统的默认邮件程序设置。";
}

std::string AddressRefused(const std::string& url) { return "浏览器无法打开网址“" + url + "”"; }

std::string BlockedSite(const std::string& host) {
  return "已阻止网页自行打开外部网站“" + host + "”。外部网站只在您点击链接时用默认浏览器打开。";
}

std::string BlockedPost(const std::string& host) {
  return "已阻止网页向外部网站“" + host + "”提交数据。";
}

std::string BlockedScheme(const std::string& scheme) {
  return "已阻止网页打开“" + scheme + ":”地址。";
}

std::string TooManyWindows(int most) {
  return "已阻止网页再打开新窗口：最多同时打开 " + std::to_string(most) + " 个窗口。";
}

std::string UnaskedDownloads(const std::string& firstName) {
  return "网页未经您的操作要下载文件（“" + firstName + "”等）。要下载吗？";
}

std::string ProgramMissing(const std::string& program) { return "找不到 " + program + " 程序"; }

std::string Unsandboxed(const std::string& reason) {
  return "安全提示：网页没有在沙盒中运行（" + reason + "），网页中的恶意代码更容易危害本机。";
}

}  // namespace platform::browser::text
