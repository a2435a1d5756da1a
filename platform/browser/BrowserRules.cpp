#include "platform/browser/BrowserRules.h"

#include <filesystem>

#include "platform/Dialogs.h"
#include "platform/browser/DownloadNames.h"
#include "platform/browser/Texts.h"

namespace platform::browser {

namespace {

const WindowSize kDefaultWindowSize = {800, 600};

bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::u8path(path), ignored);
}

std::string InFolder(const std::string& folder, const std::string& name) {
  return (std::filesystem::u8path(folder) / std::filesystem::u8path(name)).u8string();
}

}  // namespace

BrowserRules::BrowserRules(layer::BrowserHost& host) : host_(host) {}

bool BrowserRules::ProgramNavigates(layer::BrowserView& view, const std::string& url) {
  if (!view.Load(url)) return false;
  // The engine decides on the load once control is back in the message loop.
  navigation_.navigated = url;
  return true;
}

bool BrowserRules::AllowNavigation(const NavigationRequest& request) {
  switch (navigation_.Decide(request)) {
    case Destination::kInside:
      return true;
    case Destination::kDefaultBrowser:
      OpenInDefaultBrowser(request.url);
      break;
    case Destination::kNowhere:
      break;
  }
  return false;
}

bool BrowserRules::AllowNewWindow(const NavigationRequest& request) {
  // A window for nothing yet stays inside: the page fills it by script.
  return request.url.empty() || AllowNavigation(request);
}

WindowSize BrowserRules::NewWindowSize(int requestedWidth, int requestedHeight) const {
  return {requestedWidth > 0 ? requestedWidth : kDefaultWindowSize.width,
          requestedHeight > 0 ? requestedHeight : kDefaultWindowSize.height};
}

bool BrowserRules::KeyPressed(layer::BrowserView& view, unsigned modifiers, Key key) {
  const auto action = ActionForKey(modifiers, key);
  if (!action) return false;
  switch (*action) {
    case BrowserAction::kReload:
      view.Reload();
      break;
    case BrowserAction::kBack:
      view.GoBack();
      break;
    case BrowserAction::kForward:
      view.GoForward();
      break;
    case BrowserAction::kZoomIn:
      view.SetZoomLevel(NextZoomLevel(view.ZoomLevel(), +1));
      break;
    case BrowserAction::kZoomOut:
      view.SetZoomLevel(NextZoomLevel(view.ZoomLevel(), -1));
      break;
    case BrowserAction::kZoomReset:
      view.SetZoomLevel(NextZoomLevel(view.ZoomLevel(), 0));
      break;
    case BrowserAction::kFind:
      view.OpenFindBar();
      break;
    case BrowserAction::kPrint:
      view.Print();
      break;
  }
  return true;
}

void BrowserRules::ZoomWheel(layer::BrowserView& view, int direction) {
  if (direction != 0) view.SetZoomLevel(NextZoomLevel(view.ZoomLevel(), direction));
}

ScriptAnswer BrowserRules::ScriptDialog(layer::BrowserView& view, ScriptDialogKind kind,
                                        const std::string& message,
                                        const std::string& defaultText) {
  const bool leaving = kind == ScriptDialogKind::kBeforeUnload;
  layer::PageDialog dialog;
  dialog.title = leaving ? text::kLeavePage : text::kPageMessage;
  dialog.text = leaving ? text::kLeavePageQuestion : message;
  if (kind == ScriptDialogKind::kPrompt) dialog.fields.push_back({"", defaultText, false});
  dialog.accept = leaving ? text::kLeave : text::kOK;
  if (kind != ScriptDialogKind::kAlert) dialog.reject = leaving ? text::kStay : text::kCancel;
  const layer::PageDialogAnswer answer = host_.ShowPageDialog(view, dialog);
  ScriptAnswer result;
  result.accepted = answer.accepted;
  if (answer.accepted && !answer.fields.empty()) result.text = answer.fields.front();
  return result;
}

std::optional<Credentials> BrowserRules::SignIn(layer::BrowserView& view, const std::string& host,
                                                const std::string& realm, bool proxy, bool retry) {
  layer::PageDialog dialog;
  dialog.title = text::kSignInTitle;
  dialog.text = text::SignInQuestion(host, realm, proxy, retry);
  dialog.fields = {{text::kUserName, "", false}, {text::kPassword, "", true}};
  dialog.accept = text::kSignIn;
  dialog.reject = text::kCancel;
  const layer::PageDialogAnswer answer = host_.ShowPageDialog(view, dialog);
  if (!answer.accepted || answer.fields.size() != 2) return std::nullopt;
  return Credentials{answer.fields[0], answer.fields[1]};
}

void BrowserRules::LoadFailed(layer::BrowserView& view, LoadFailure failure, const std::string& url,
                              const std::string& detail) {
  view.ShowHtml(ErrorPageHtml(ErrorPageFor(failure), url, detail), url);
}

void BrowserRules::DownloadStarted(const std::shared_ptr<layer::Download>& download,
                                   const std::string& suggestedName) {
  layer::SaveQuestion question;
  question.title = text::kSaveAs;
  question.folder = host_.DownloadFolder();
  question.name = FreeDownloadName(SafeDownloadName(suggestedName), [&](const std::string& name) {
    return Exists(InFolder(question.folder, name));
  });
  // The platform's own question would come in the desktop's language; ours is in Chinese.
  question.mayReplace = [](const std::string& path) {
    const std::string name = std::filesystem::u8path(path).filename().u8string();
    return ShowMessageBox(text::ReplaceQuestion(name), text::kSaveAs,
                          mbOKCancel | mbIconInformation) == idOK;
  };
  host_.AskWhereToSave(question, [download](const std::string& path) {
    if (path.empty()) {
      download->Cancel();
    } else {
      download->SaveTo(path);
    }
  });
}

void BrowserRules::OpenInDefaultBrowser(const std::string& url) {
  host_.OpenWithDefaultApplication(url, [url] {
    ShowMessageBox(text::DefaultBrowserFailed(url), text::kNotice, mbOK | mbIconStop);
  });
}

}  // namespace platform::browser
