#include "platform/browser/BrowserRules.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/Dialogs.h"
#include "platform/Url.h"
#include "platform/browser/DownloadNames.h"
#include "platform/browser/Texts.h"

namespace platform::browser {

namespace {

// Smaller than this, a window is no use for the service's pages.
const WindowSize kUsableWindowSize = {320, 240};

bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::u8path(path), ignored);
}

std::string InFolder(const std::string& folder, const std::string& name) {
  return (std::filesystem::u8path(folder) / std::filesystem::u8path(name)).u8string();
}

// One spelling of an origin: the engine names the scheme's own port now by its number, now not.
std::string KeyOf(const Origin& origin) {
  std::string scheme = origin.scheme;
  std::string host = origin.host;
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  int port = origin.port;
  if ((scheme == "http" && port == 80) || (scheme == "https" && port == 443) || port == 0) {
    port = -1;
  }
  return scheme + "://" + host + ":" + std::to_string(port);
}

}  // namespace

BrowserRules::BrowserRules(layer::BrowserHost& host) : host_(host) {}

void BrowserRules::UserInput() { allowance_ = {true, true, true, true}; }

void BrowserRules::PageCommitted(layer::BrowserView& view) {
  // A page that reloads itself after each box or download is still the same page: its count of
  // boxes and the user's no to its downloads go on.
  PageDialogs& dialogs = dialogs_[&view];
  if (dialogs.page != view.Url()) {
    dialogs = PageDialogs{view.Url()};
    unaskedRefused_ = false;
  }
  // A step of the user's belongs to the page it was taken on: a page reached by it, by Back or
  // by a reload runs its scripts anew and must not spend it.
  allowance_ = Allowance();
}

void BrowserRules::ViewClosed(layer::BrowserView& view) { dialogs_.erase(&view); }

bool BrowserRules::ProgramNavigates(layer::BrowserView& view, const std::string& url) {
  if (!view.Load(url)) return false;
  // The engine decides on the load once control is back in the message loop.
  navigation_.navigated = url;
  return true;
}

bool BrowserRules::AllowNavigation(layer::BrowserView& view, const NavigationRequest& request) {
  switch (navigation_.Decide(request, request.userGesture && allowance_.launch)) {
    case Destination::kInside:
      return true;
    case Destination::kDefaultBrowser:
      allowance_.launch = false;
      OpenInDefaultBrowser(request.url);
      break;
    case Destination::kNowhere:
      Refuse(view, request);
      break;
  }
  return false;
}

bool BrowserRules::AllowNewWindow(layer::BrowserView& view, const NavigationRequest& request) {
  if (!request.url.empty() && !navigation_.StaysInside(request.url)) {
    return AllowNavigation(view, request);
  }
  if (!request.userGesture || !allowance_.window) {
    view.ShowNotice(text::kBlockedWindow);
    return false;
  }
  if (windows_ >= kMostWindows) {
    view.ShowNotice(text::TooManyWindows(kMostWindows));
    return false;
  }
  allowance_.window = false;
  ++windows_;
  return true;
}

WindowSize BrowserRules::NewWindowSize(WindowSize requested, WindowSize opener,
                                       WindowSize screen) const {
  const bool usable =
      requested.width >= kUsableWindowSize.width && requested.height >= kUsableWindowSize.height;
  const WindowSize wanted = usable ? requested : opener;
  // Nine tenths of the screen at most, so that the window fits beside the desktop's panels.
  return {std::max(kUsableWindowSize.width, std::min(wanted.width, screen.width * 9 / 10)),
          std::max(kUsableWindowSize.height, std::min(wanted.height, screen.height * 9 / 10))};
}

std::string BrowserRules::NewWindowCaption(const std::string& pageTitle) const {
  return pageTitle.empty() ? caption : pageTitle;
}

void BrowserRules::WindowClosed() {
  if (windows_ > 0) --windows_;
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

bool BrowserRules::PagePrints(layer::BrowserView& view) {
  if (!allowance_.print) {
    view.ShowNotice(text::kBlockedPrint);
    return false;
  }
  allowance_.print = false;
  return true;
}

void BrowserRules::ScriptDialog(layer::BrowserView& view, ScriptDialogKind kind,
                                const std::string& message, const std::string& defaultText,
                                std::function<void(const ScriptAnswer&)> answered) {
  const bool leaving = kind == ScriptDialogKind::kBeforeUnload;
  PageDialogs& page = dialogs_[&view];
  // A page whose boxes the user stopped gets no answer it did not get from a box; it may still
  // be left.
  if (page.stopped) {
    answered({leaving, ""});
    return;
  }
  layer::PageDialog dialog;
  dialog.title = leaving ? text::kLeavePage : text::kPageMessage;
  dialog.text = leaving ? text::kLeavePageQuestion : message;
  if (kind == ScriptDialogKind::kPrompt) dialog.fields.push_back({"", defaultText, false});
  dialog.accept = leaving ? text::kLeave : text::kOK;
  if (kind != ScriptDialogKind::kAlert) dialog.reject = leaving ? text::kStay : text::kCancel;
  // From a page's second box on, the user can end them: a page that shows one after another
  // must not keep the user from the program.
  if (++page.shown >= 2) dialog.stopOffer = text::kStopDialogs;
  const layer::BrowserView* key = &view;
  host_.ShowPageDialog(
      view, dialog,
      [this, key, answered = std::move(answered)](const layer::PageDialogAnswer& answer) {
        if (answer.stop) {
          if (auto found = dialogs_.find(key); found != dialogs_.end()) {
            found->second.stopped = true;
          }
        }
        ScriptAnswer result;
        result.accepted = answer.accepted;
        if (answer.accepted && !answer.fields.empty()) {
          result.text = answer.fields.front();
        }
        answered(result);
      });
}

void BrowserRules::PageGaveCredentials(const Origin& origin, const Credentials& credentials) {
  pageCredentials_[KeyOf(origin)] = credentials;
}

void BrowserRules::SignIn(layer::BrowserView& view, const Origin& origin, const std::string& realm,
                          bool proxy, bool retry,
                          std::function<void(const std::optional<Credentials>&)> answered) {
  // What a page gave is tried once; when the server refuses it, the user is asked.
  if (!proxy && !retry) {
    if (const auto given = pageCredentials_.find(KeyOf(origin)); given != pageCredentials_.end()) {
      answered(given->second);
      return;
    }
  }
  layer::PageDialog dialog;
  dialog.title = text::kSignInTitle;
  dialog.text = text::SignInQuestion(origin.host, realm, proxy, retry);
  dialog.fields = {{text::kUserName, "", false}, {text::kPassword, "", true}};
  dialog.accept = text::kSignIn;
  dialog.reject = text::kCancel;
  host_.ShowPageDialog(view, dialog,
                       [answered = std::move(answered)](const layer::PageDialogAnswer& answer) {
                         if (!answer.accepted || answer.fields.size() != 2) {
                           answered(std::nullopt);
                         } else {
                           answered(Credentials{answer.fields[0], answer.fields[1]});
                         }
                       });
}

void BrowserRules::LoadFailed(layer::BrowserView& view, LoadFailure failure, const std::string& url,
                              const std::string& detail) {
  view.ShowHtml(ErrorPageHtml(ErrorPageFor(failure), url, detail), url);
}

bool BrowserRules::PageAnswered(layer::BrowserView& view, const std::string& url, int status,
                                const std::string& statusLine) {
  const auto failure = FailureOfStatus(status);
  if (!failure) return true;
  LoadFailed(view, *failure, url, statusLine);
  return false;
}

void BrowserRules::DownloadStarted(const std::shared_ptr<layer::Download>& download,
                                   const std::string& suggestedName) {
  WaitingDownload waiting{download, SafeDownloadName(suggestedName)};
  if (allowance_.download) {
    allowance_.download = false;
    toSave_.push_back(std::move(waiting));
    AskWhereToSaveNext();
  } else if (unaskedRefused_) {
    download->Cancel();
  } else {
    unasked_.push_back(std::move(waiting));
    AskAboutUnaskedDownloads();
  }
}

// One save dialog at a time: the others wait their turn.
void BrowserRules::AskWhereToSaveNext() {
  if (saving_ || toSave_.empty()) return;
  saving_ = true;
  const WaitingDownload next = toSave_.front();
  toSave_.pop_front();
  layer::SaveQuestion question;
  question.title = text::kSaveAs;
  question.folder = host_.DownloadFolder();
  question.name = FreeDownloadName(
      next.name, [&](const std::string& name) { return Exists(InFolder(question.folder, name)); });
  // The platform's own question would come in the desktop's language; ours is in Chinese.
  question.mayReplace = [](const std::string& path) {
    const std::string name = std::filesystem::u8path(path).filename().u8string();
    return ShowMessageBox(text::ReplaceQuestion(name), text::kSaveAs,
                          mbOKCancel | mbIconInformation) == idOK;
  };
  host_.AskWhereToSave(question, [this, download = next.download](const std::string& path) {
    if (path.empty()) {
      download->Cancel();
    } else {
      download->SaveTo(path);
    }
    saving_ = false;
    AskWhereToSaveNext();
  });
}

// Downloads that no step of the user's started wait behind one question, whatever their number.
void BrowserRules::AskAboutUnaskedDownloads() {
  if (asking_ || unasked_.empty()) return;
  asking_ = true;
  host_.Ask(text::UnaskedDownloads(unasked_.front().name), text::kDownloadedFile, [this](bool ok) {
    asking_ = false;
    // The user said no to this page's downloads: it is not asked again until another page.
    unaskedRefused_ = !ok;
    std::deque<WaitingDownload> decided;
    decided.swap(unasked_);
    for (WaitingDownload& waiting : decided) {
      if (ok) {
        toSave_.push_back(std::move(waiting));
      } else {
        waiting.download->Cancel();
      }
    }
    AskWhereToSaveNext();
  });
}

void BrowserRules::EngineUnsandboxed(layer::BrowserView& view, const std::string& reason) {
  if (toldUnsandboxed_) return;
  toldUnsandboxed_ = true;
  view.ShowNotice(text::Unsandboxed(reason));
}

void BrowserRules::OpenInDefaultBrowser(const std::string& url) {
  const auto parts = ParseUrl(url);
  const bool mail = parts && parts->Scheme == "mailto";
  const std::string handedOut = mail ? SafeMailto(url) : url;
  host_.OpenWithDefaultApplication(handedOut, [handedOut, mail] {
    ShowMessageBox(mail ? text::MailClientFailed(handedOut) : text::DefaultBrowserFailed(handedOut),
                   text::kNotice, mbOK | mbIconStop);
  });
}

void BrowserRules::Refuse(layer::BrowserView& view, const NavigationRequest& request) {
  const auto parts = ParseUrl(request.url);
  if (!parts) {
    view.ShowNotice(text::kBlockedAddress);
  } else if (parts->Scheme == "mailto") {
    view.ShowNotice(text::kBlockedMail);
  } else if (parts->Host.empty()) {
    view.ShowNotice(text::BlockedScheme(parts->Scheme));
  } else if (request.post) {
    view.ShowNotice(text::BlockedPost(parts->Host));
  } else {
    view.ShowNotice(text::BlockedSite(parts->Host));
  }
}

}  // namespace platform::browser
