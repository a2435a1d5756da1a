// Every text the browser shows the user, in one place: its boxes, dialogs and windows, whatever
// platform draws them.
#pragma once

#include <string>

namespace platform::browser::text {

// What a page asks through a script.
inline constexpr char kPageMessage[] = "来自网页的消息";
inline constexpr char kLeavePage[] = "离开此页面";
inline constexpr char kLeavePageQuestion[] = "要离开此页面吗？您所做的更改可能不会保存。";
inline constexpr char kLeave[] = "离开";
inline constexpr char kStay[] = "留下";
inline constexpr char kOK[] = "确定";
inline constexpr char kCancel[] = "取消";

// A site or proxy that asks for a user name and password.
inline constexpr char kSignInTitle[] = "需要登录";
inline constexpr char kUserName[] = "用户名：";
inline constexpr char kPassword[] = "密码：";
inline constexpr char kSignIn[] = "登录";
std::string SignInQuestion(const std::string& host, const std::string& realm, bool proxy,
                           bool retry);

// Files a page asks for.
inline constexpr char kChooseUpload[] = "选择要上传的文件";
inline constexpr char kOpen[] = "打开";
inline constexpr char kFilesThePageAccepts[] = "网页接受的文件";
inline constexpr char kAllFiles[] = "所有文件";

// Downloads.
inline constexpr char kSaveAs[] = "另存为";
inline constexpr char kSave[] = "保存";
inline constexpr char kDownloadedFile[] =
    "下载文件";  // the progress window, and a name of last resort
inline constexpr char kDownloading[] = "正在下载…";
inline constexpr char kDownloaded[] = "下载完成";
inline constexpr char kOpenFolder[] = "打开文件夹";
inline constexpr char kClose[] = "关闭";
inline constexpr char kCloseNotices[] = "关闭提示";
inline constexpr char kCannotOpenFolder[] = "无法打开下载文件所在的文件夹。";
inline constexpr char kCannotWriteThere[] = "无法写入所选的位置，请换一个文件夹或检查磁盘空间。";
inline constexpr char kConnectionBroke[] = "与服务器的连接中断，请稍后重试。";
std::string ReplaceQuestion(const std::string& name);
std::string DownloadFailed(const std::string& name, const std::string& reason);

// Finding text in the page.
inline constexpr char kFindInPage[] = "在页面中查找";
inline constexpr char kPrevious[] = "上一个";
inline constexpr char kNext[] = "下一个";
inline constexpr char kNotFound[] = "未找到";
std::string Found(unsigned matches);

// Addresses.
inline constexpr char kNotice[] = "提示";
std::string DefaultBrowserFailed(const std::string& url);
std::string MailClientFailed(const std::string& url);
std::string AddressRefused(const std::string& url);

// What the program kept a page from doing, said in the page's window.
std::string BlockedSite(const std::string& host);
std::string BlockedPost(const std::string& host);
std::string BlockedScheme(const std::string& scheme);
inline constexpr char kBlockedAddress[] = "已阻止网页打开一个无法识别的地址。";
inline constexpr char kBlockedMail[] =
    "已阻止网页自行打开邮件程序。邮件程序只在您点击邮件地址时打开。";
inline constexpr char kBlockedWindow[] = "已阻止网页自行打开新窗口。";
inline constexpr char kBlockedPrint[] =
    "已阻止网页自行打开打印对话框。请点击网页上的打印按钮，或按 Ctrl+P 打印。";
std::string TooManyWindows(int most);
inline constexpr char kStopDialogs[] = "禁止此网页再显示对话框";
// What a page wants to download without a step of the user's: the first, and whatever follows
// while the question is open.
std::string UnaskedDownloads(const std::string& firstName);
std::string Unsandboxed(const std::string& reason);
inline constexpr char kNoSessionBus[] = "没有可用的会话总线";
inline constexpr char kNoBubblewrap[] = "bubblewrap 无法在此运行";
std::string ProgramMissing(const std::string& program);

}  // namespace platform::browser::text
