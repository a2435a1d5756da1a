// The browser's rules, whatever engine shows the pages: a platform's browser views report what
// their engine is about to do, and these rules decide and carry out the answer through the
// views and the host. One set of rules serves a browser component and every window its pages
// open. Every page is untrusted, the service's too: only a real step of the user's lets a page
// reach another program, a new window or a download, and none can trap the user in dialogs.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/PlatformLayer.h"
#include "platform/browser/EngineSettings.h"
#include "platform/browser/ErrorPages.h"
#include "platform/browser/Keys.h"
#include "platform/browser/Navigation.h"

namespace platform::browser {

enum class ScriptDialogKind { kAlert, kConfirm, kPrompt, kBeforeUnload };

struct ScriptAnswer {
  bool accepted = false;
  std::string text;  // what the user typed into a prompt
};

struct Credentials {
  std::string user;
  std::string password;
};

// Where a request goes, as credentials are kept for it: scheme and host in lower case, the port
// -1 for the scheme's own.
struct Origin {
  std::string scheme;
  std::string host;
  int port = -1;
};

struct WindowSize {
  int width;
  int height;
};

class BrowserRules {
 public:
  // Windows a page may have open at once.
  static constexpr int kMostWindows = 4;

  explicit BrowserRules(layer::BrowserHost& host);

  const EngineSettings& Settings() const { return ProgramEngineSettings; }
  NavigationPolicy& Navigation() { return navigation_; }
  // The form's caption: the main window keeps it, whatever its page.
  std::string caption;

  // A real click or key of the user's in one of the views: it allows one other program, one new
  // window, one download and one print dialog, until a new page comes.
  void UserInput();
  // The view shows a new page, or the same page again.
  void PageCommitted(layer::BrowserView& view);
  // The view goes; its open boxes have been answered.
  void ViewClosed(layer::BrowserView& view);

  // The program itself loads `url` in `view`; false when the engine refuses the address.
  bool ProgramNavigates(layer::BrowserView& view, const std::string& url);
  // The engine is about to navigate `view`; false when it must not.
  bool AllowNavigation(layer::BrowserView& view, const NavigationRequest& request);
  // A page of `view` asks for a window of its own (an empty address: one it fills by script).
  bool AllowNewWindow(layer::BrowserView& view, const NavigationRequest& request);
  // The size of a page's new window: what the page asked for when it is usable, else the
  // opener's; never more than most of the screen. Engines report a window for which the page
  // named no size as a tiny one.
  WindowSize NewWindowSize(WindowSize requested, WindowSize opener, WindowSize screen) const;
  // The caption of a page's window: its page's title, so that the user can tell windows apart.
  std::string NewWindowCaption(const std::string& pageTitle) const;
  void WindowClosed();

  // A key pressed in `view`; true when it was the browser's.
  bool KeyPressed(layer::BrowserView& view, unsigned modifiers, Key key);
  // A wheel turned with Control held: +1 away from the user, -1 towards.
  void ZoomWheel(layer::BrowserView& view, int direction);
  // A page of `view` asks for the print dialog; false when it must not have it. The dialog holds
  // up the program's windows, so only a step of the user's opens it, once.
  bool PagePrints(layer::BrowserView& view);

  // `answered` is called once, also when the view goes first.
  void ScriptDialog(layer::BrowserView& view, ScriptDialogKind kind, const std::string& message,
                    const std::string& defaultText,
                    std::function<void(const ScriptAnswer&)> answered);
  // A server or proxy asks who the user is. A server that a page gave credentials for gets
  // them, once a challenge; everyone else is asked for in a box.
  void SignIn(layer::BrowserView& view, const Origin& origin, const std::string& realm, bool proxy,
              bool retry, std::function<void(const std::optional<Credentials>&)> answered);
  // A page gave a request credentials, which the engine took out of the request's address so
  // that no proxy ever sees them: they are kept for that origin's challenge.
  void PageGaveCredentials(const Origin& origin, const Credentials& credentials);

  void LoadFailed(layer::BrowserView& view, LoadFailure failure, const std::string& url,
                  const std::string& detail);
  // The answer to the page itself has come; false when it must not be shown: a gateway's own
  // word that the service is down gives way to our page. `statusLine` is what the answer said.
  bool PageAnswered(layer::BrowserView& view, const std::string& url, int status,
                    const std::string& statusLine);

  void DownloadStarted(const std::shared_ptr<layer::Download>& download,
                       const std::string& suggestedName);

  // The engine runs its pages without their sandbox, for `reason`: said once, in `view`.
  void EngineUnsandboxed(layer::BrowserView& view, const std::string& reason);

 private:
  struct Allowance {
    bool launch = false;
    bool window = false;
    bool download = false;
    bool print = false;
  };
  struct PageDialogs {
    std::string page;
    int shown = 0;
    bool stopped = false;
  };
  struct WaitingDownload {
    std::shared_ptr<layer::Download> download;
    std::string name;
  };

  void OpenInDefaultBrowser(const std::string& url);
  void Refuse(layer::BrowserView& view, const NavigationRequest& request);
  void AskWhereToSaveNext();
  void AskAboutUnaskedDownloads();

  layer::BrowserHost& host_;
  NavigationPolicy navigation_;
  Allowance allowance_;
  int windows_ = 0;
  std::map<const layer::BrowserView*, PageDialogs> dialogs_;
  std::map<std::string, Credentials> pageCredentials_;
  std::deque<WaitingDownload> toSave_;
  bool saving_ = false;
  std::deque<WaitingDownload> unasked_;
  bool asking_ = false;
  bool unaskedRefused_ = false;
  bool toldUnsandboxed_ = false;
};

}  // namespace platform::browser
