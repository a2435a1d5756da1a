// Everything a platform layer implements, and nothing more. The rest of platform/ states the
// program's rules once, without a toolkit (the forms and their designs, the registry's
// semantics, the browser's rules), and asks a layer only for these primitives.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/FormDesign.h"
#include "platform/Graphics.h"
#include "platform/Skin.h"

namespace platform::browser {
class BrowserRules;
}

namespace platform::layer {

// ---- The program and its message loop -----------------------------------------------------

// Starts the toolkit; the program's first call, before any window exists.
void StartToolkit();
// The program's membership of the desktop: its icon, and the end of the desktop session, which
// asks `mayEnd` (the exit question) and calls `end` when the session ends. It leaves the
// desktop's session when destroyed.
class DesktopSession {
 public:
  virtual ~DesktopSession() = default;
};
std::unique_ptr<DesktopSession> JoinDesktop(std::function<bool()> mayEnd,
                                            std::function<void()> end);
void SetApplicationTitle(const std::string& title);
// Dispatches messages until QuitMessageLoop.
void RunMessageLoop();
void QuitMessageLoop();
// Dispatches what is pending without waiting.
void ProcessMessages();

// The platform's modal message box over the program's active window, with the flags' buttons
// and icon. Returns idOK when OK was pressed, else idCancel.
int ShowMessageBox(const std::string& text, const std::string& caption, int flags);

// Calls `tick` from the message loop every `milliseconds` until the timer is destroyed.
class Timer {
 public:
  virtual ~Timer() = default;
};
std::unique_ptr<Timer> StartTimer(unsigned milliseconds, std::function<void()> tick);

// Draws every window and popup menu of the program with the skin from now on.
void ApplySkin(const TSkin& skin);

// ---- Forms ---------------------------------------------------------------------------------

class EditControl {
 public:
  virtual ~EditControl() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual bool Focused() const = 0;
  virtual void SetFocus() = 0;
};

class ButtonControl {
 public:
  virtual ~ButtonControl() = default;
  virtual bool Focused() const = 0;
};

class StatusBarControl {
 public:
  virtual ~StatusBarControl() = default;
  virtual void SetPanelText(int index, const std::string& text) = 0;
  // As laid out now: designed at 96 dpi, scaled to the desktop's.
  virtual int PanelWidth(int index) const = 0;
  virtual int Height() const = 0;
};

class PopupMenuControl {
 public:
  virtual ~PopupMenuControl() = default;
  // Pops the menu up at the pointer.
  virtual void Popup() = 0;
};

// What the user does to a form and its controls; a control is named as its design names it.
enum class ControlEvent { kClick, kDblClick, kContextPopup };
struct FormEvents {
  std::function<void()> closeRequested;  // the close box, Alt+F4, the window menu
  std::function<void()> shown;           // each time the window becomes visible
  std::function<void()> hidden;
  std::function<void(const std::string& control, ControlEvent event)> control;
};

// A form's window, realised from its design.
class FormWindow {
 public:
  virtual ~FormWindow() = default;
  virtual std::string Caption() const = 0;
  virtual TWindowState WindowState() const = 0;
  virtual TRect BoundsRect() const = 0;
  virtual bool Visible() const = 0;
  // Shows the window, where the user left it when it was shown before.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Requests, as a user dragging the border or pressing a title-bar button would make them.
  virtual void SetBounds(const TRect& bounds) = 0;
  virtual void SetWindowState(TWindowState state) = 0;
  // Shows the window modally over the program's active window and returns once it is hidden or
  // EndModal is called.
  virtual void RunModal() = 0;
  virtual void EndModal() = 0;

  // The controls of the design, by name; a name the design lacks is a fault of the program.
  virtual EditControl& Edit(const std::string& name) = 0;
  virtual ButtonControl& Button(const std::string& name) = 0;
  virtual StatusBarControl& StatusBar(const std::string& name) = 0;
  virtual PopupMenuControl& PopupMenu(const std::string& name) = 0;
};

std::unique_ptr<FormWindow> RealiseForm(const TFormDesign& design, FormEvents events);

// ---- The browser ---------------------------------------------------------------------------

// One view of the web engine: the main form's, or one in a window a page opened. The layer
// reports the engine's events about it to the browser's rules (platform/browser/BrowserRules.h)
// and carries out their answers: the user's real clicks and keys in it (UserInput); navigations
// (AllowNavigation) and each page it commits (PageCommitted); windows the page opens
// (AllowNewWindow, NewWindowSize, WindowClosed); keys and Control with the wheel (KeyPressed,
// ZoomWheel); script dialogs, sign-ins and a page's own print dialog (ScriptDialog, SignIn,
// PagePrints); failed loads and ended page processes (LoadFailed); downloads (DownloadStarted);
// a web process without its sandbox (EngineUnsandboxed); the view's end (ViewClosed).
// Permissions and the engine's set-up are as Settings() say.
class BrowserView {
 public:
  virtual ~BrowserView() = default;
  // Puts the view into the area of the form that the design names.
  virtual void PlaceIn(FormWindow& form, const std::string& area) = 0;
  // Starts loading `url` and returns at once; false when the engine refuses the address.
  virtual bool Load(const std::string& url) = 0;
  // The address shown or being loaded.
  virtual std::string Url() const = 0;
  // Shows `html` as the page of `url`, so that reloading asks for `url` again.
  virtual void ShowHtml(const std::string& html, const std::string& url) = 0;
  virtual void Reload() = 0;
  virtual void GoBack() = 0;
  virtual void GoForward() = 0;
  virtual double ZoomLevel() const = 0;
  virtual void SetZoomLevel(double level) = 0;
  virtual void OpenFindBar() = 0;
  virtual void Print() = 0;
  // A short notice over the page that stays until the user closes it; the same notice twice is
  // shown once.
  virtual void ShowNotice(const std::string& text) = 0;
};

// A box a page asks for (a message, a question, a prompt, a sign-in), over its window. It holds
// up neither the program's other windows nor their close boxes.
struct PageDialogField {
  std::string label;
  std::string text;
  bool secret = false;
};
struct PageDialog {
  std::string title;
  std::string text;
  std::vector<PageDialogField> fields;
  std::string accept;     // the button that agrees, which Enter presses
  std::string reject;     // empty for a box with one button
  std::string stopOffer;  // a check box that ends the page's boxes; empty for none
};
struct PageDialogAnswer {
  bool accepted = false;
  std::vector<std::string> fields;
  bool stop = false;  // the check box was ticked
};

// A file the engine has started to download, waiting to be told where it goes.
class Download {
 public:
  virtual ~Download() = default;
  // Saves the file at `path` (replacing a file there) and shows its progress in a window.
  virtual void SaveTo(const std::string& path) = 0;
  virtual void Cancel() = 0;
};

struct SaveQuestion {
  std::string title;
  std::string folder;
  std::string name;
  // Asked before an existing file is replaced.
  std::function<bool(const std::string& path)> mayReplace;
};

// What the pages' views need of the desktop around them.
class BrowserHost {
 public:
  virtual ~BrowserHost() = default;
  // Hands `uri` to the desktop's default application for it; `failed` runs when none starts.
  virtual void OpenWithDefaultApplication(const std::string& uri, std::function<void()> failed) = 0;
  // Calls `answered` once: with what the user chose, or not accepted when the view goes first.
  virtual void ShowPageDialog(BrowserView& over, const PageDialog& dialog,
                              std::function<void(const PageDialogAnswer&)> answered) = 0;
  // A question with OK and Cancel over the main form that holds up no page; `answered` gets
  // true for OK.
  virtual void Ask(const std::string& text, const std::string& caption,
                   std::function<void(bool ok)> answered) = 0;
  // The user's folder for downloads.
  virtual std::string DownloadFolder() = 0;
  // Asks where a download goes, over the main form; `answer` gets the path, or "" when the user
  // declines.
  virtual void AskWhereToSave(const SaveQuestion& question,
                              std::function<void(const std::string& path)> answer) = 0;
};

BrowserHost& TheBrowserHost();

// A new view that reports to `rules`. It starts its engine at once, so that the engine gets
// ready while the form is built around it.
std::unique_ptr<BrowserView> NewBrowserView(browser::BrowserRules& rules);

// ---- The per-user registry ----------------------------------------------------------------

// A value as the registry stores it: its type number and its bytes (strings in UTF-16LE with
// their terminating NUL).
struct RegistryValue {
  std::uint32_t type = 0;
  std::string data;
};

enum class ValueQuery { kFound, kMissing, kFailed };

// One registry accessor's view of HKEY_CURRENT_USER: at most one key open at a time. Key and
// value names are UTF-8.
class RegistryKeys {
 public:
  virtual ~RegistryKeys() = default;
  // Opens `path` (key names separated by backslashes, no leading one) as the current key,
  // creating what is missing when `canCreate`; closes the key open before. False when it cannot.
  virtual bool OpenKey(const std::string& path, bool canCreate) = 0;
  virtual void CloseKey() = 0;
  // kFailed also when no key is open or the open key has gone.
  virtual ValueQuery QueryValue(const std::string& name, RegistryValue& value) = 0;
  // Replaces any value of that name, whatever its type. False when it cannot.
  virtual bool SetValue(const std::string& name, const RegistryValue& value) = 0;
  // Why the store itself could not be used at the last OpenKey, QueryValue or SetValue: a
  // sentence for the user, in Chinese, that names the file or folder at fault. Empty when nothing
  // is wrong with the store (also when a key or value is merely missing).
  virtual std::string Problem() const = 0;
};

std::unique_ptr<RegistryKeys> OpenCurrentUserRegistry();

}  // namespace platform::layer
