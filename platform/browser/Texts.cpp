#include "platform/browser/Texts.h"

namespace platform::browser::text {

std::string SignInQuestion(const std::string& host, const std::string& realm, bool proxy,
                           bool retry) {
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

std::string Found(unsigned matches) { return "找到 " + std::to_string(matches) + " 处"; }

std::string DefaultBrowserFailed(const std::string& url) {
  return "无法用默认浏览器打开网址“" + url + "”，请检查系统的默认浏览器设置。";
}

std::string AddressRefused(const std::string& url) { return "浏览器无法打开网址“" + url + "”"; }

}  // namespace platform::browser::text
