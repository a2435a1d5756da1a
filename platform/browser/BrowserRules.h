// The browser's rules, whatever engine shows the pages: a platform's browser views report what
// their engine is about to do, and these rules decide and carry out the answer through the
// views and the host. One set of rules serves a browser component and every window its pages
// open.
#pragma once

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

struct WindowSize {
  int width;
  int height;
};

class BrowserRules {
 public:
  explicit BrowserRules(layer::BrowserHost& host);

  const EngineSettings& Settings() const { return ProgramEngineSettings; }
  NavigationPolicy& Navigation() { return navigation_; }
  // The caption of every window a page opens: the form's, never the page's.
  std::string caption;

  // The program itself loads `url` in `view`; false when the engine refuses the address.
  bool ProgramNavigates(layer::BrowserView& view, const std::string& url);
  // The engine is about to navigate; false when it must not. An address that leaves the service
  // after a step of the user's goes to the default browser.
  bool AllowNavigation(const NavigationRequest& request);
  // A page asks for a window of its own (an empty address: one the page fills by script).
  bool AllowNewWindow(const NavigationRequest& request);
  WindowSize NewWindowSize(int requestedWidth, int requestedHeight) const;

  // A key pressed in `view`; true when it was the browser's.
  bool KeyPressed(layer::BrowserView& view, unsigned modifiers, Key key);
  // A wheel turned with Control held: +1 away from the user, -1 towards.
  void ZoomWheel(layer::BrowserView& view, int direction);

  ScriptAnswer ScriptDialog(layer::BrowserView& view, ScriptDialogKind kind,
                            const std::string& message, const std::string& defaultText);
  std::optional<Credentials> SignIn(layer::BrowserView& view, const std::string& host,
                                    const std::string& realm, bool proxy, bool retry);

  void LoadFailed(layer::BrowserView& view, LoadFailure failure, const std::string& url,
                  const std::string& detail);

  void DownloadStarted(const std::shared_ptr<layer::Download>& download,
                       const std::string& suggestedName);

 private:
  void OpenInDefaultBrowser(const std::string& url);

  layer::BrowserHost& host_;
  NavigationPolicy navigation_;
};

}  // namespace platform::browser
