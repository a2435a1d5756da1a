/*
 * Hosts the web browser control in a window of its own and connects it to the browser rules. The
 * constructor creates a hidden popup window with a notice strip and a close button, creates the
 * control, activates it in place through a BrowserSite and connects its events through
 * BrowserEvents; PlaceIn later reparents the window into a form. A message filter passes clicks,
 * keys and Control-wheel to the rules before the control sees them. The program's own HTML goes in
 * two steps: ShowHtml navigates to about:blank and keeps the text, and DocumentReady writes it
 * once that blank document exists. Page dialogs and script boxes wait for their answers while
 * messages keep being pumped.
 */
#include "platform/win32/BrowserView.h"

#include <mshtml.h>
#include <ocidl.h>
#include <urlmon.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/browser/Keys.h"
#include "platform/browser/Texts.h"
#include "platform/win32/BrowserEvents.h"
#include "platform/win32/BrowserWindows.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/FormWindow.h"
#include "platform/win32/MessageLoop.h"
#include "platform/win32/WideText.h"

namespace platform::win32 {

namespace {

const wchar_t kViewClass[] = L"QuovastaBrowserView";
// Height of one notice line before scaling; Layout passes it through Scaled with the window's dpi.
constexpr int kNoticeLineHeight = 18;
constexpr int kCloseWidth = 60;
// Command id of the close button; ViewProc's WM_COMMAND checks it to clear all notices.
constexpr WPARAM kCloseNoticeId = 1;
// Posted with a released PageDialog in lParam, which ViewProc deletes once the dialog's own call
// has returned.
constexpr UINT kForgetDialog = WM_APP + 3;
// The notices shown at once; older ones give way.
constexpr std::size_t kMostNotices = 3;

// Maps the keys the rules handle to their key codes; WM_KEYDOWN reports letters and digits as
// their upper-case character codes, so 'R' matches the R key whatever the case.
std::optional<browser::Key> KeyOf(WPARAM key) {
  using browser::Key;
  switch (key) {
    case VK_F5:
      return Key::kF5;
    case 'R':
      return Key::kR;
    case 'F':
      return Key::kF;
    case 'P':
      return Key::kP;
    case VK_LEFT:
      return Key::kLeft;
    case VK_RIGHT:
      return Key::kRight;
    case VK_OEM_PLUS:
      return Key::kEqual;
    case VK_OEM_MINUS:
      return Key::kMinus;
    case '0':
      return Key::kZero;
    case VK_ADD:
      return Key::kKeypadAdd;
    case VK_SUBTRACT:
      return Key::kKeypadSubtract;
    case VK_NUMPAD0:
      return Key::kKeypadZero;
    default:
      return std::nullopt;
  }
}

// GetKeyState sets the sign bit while a key is down, so a negative value means pressed; Control
// held with Shift gives kControl | kShift.
unsigned Modifiers() {
  unsigned modifiers = browser::kNoModifier;
  if (GetKeyState(VK_CONTROL) < 0) modifiers |= browser::kControl;
  if (GetKeyState(VK_MENU) < 0) modifiers |= browser::kAlt;
  if (GetKeyState(VK_SHIFT) < 0) modifiers |= browser::kShift;
  if (GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0) modifiers |= browser::kSuper;
  return modifiers;
}

// Registers the class on the first call only; the flag is set before registering, so a failed
// registration is not retried.
void RegisterViewClass(WNDPROC proc) {
  static bool registered = false;
  if (registered) return;
  registered = true;
  WNDCLASSEXW view{};
  view.cbSize = sizeof view;
  view.lpfnWndProc = proc;
  view.hInstance = GetModuleHandleW(nullptr);
  view.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  view.hbrBackground = GetSysColorBrush(COLOR_INFOBK);
  view.lpszClassName = kViewClass;
  RegisterClassExW(&view);
}

}  // namespace

BrowserView::BrowserView(browser::BrowserRules& rules) : rules_(rules) {
  RegisterViewClass(ViewProc);
  // The view starts hidden, without a parent, so that the control gets ready while the form is
  // built; PlaceIn puts it where it belongs.
  window_ = CreateWindowExW(0, kViewClass, L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 800, 600, nullptr,
                            nullptr, GetModuleHandleW(nullptr), this);
  // The notice text and close button start hidden with zero size; Layout sizes and shows them only
  // while there are notices.
  notice_ = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0,
                            window_, nullptr, GetModuleHandleW(nullptr), nullptr);
  closeNotice_ = CreateWindowExW(
      0, WC_BUTTONW, Wide(browser::text::kClose).c_str(), WS_CHILD | BS_PUSHBUTTON, 0, 0, 0, 0,
      window_, reinterpret_cast<HMENU>(kCloseNoticeId), GetModuleHandleW(nullptr), nullptr);
  // The site's script-box callback calls back into this view, which owns the site.
  site_ = std::make_unique<BrowserSite>(
      window_, [this](const wchar_t* text, UINT type) { return ScriptMessage(text, type); });
  if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                              reinterpret_cast<void**>(&object_)))) {
    // The view cannot work without the control, so construction fails with an exception.
    throw std::runtime_error("无法创建网页浏览控件");
  }
  // The client site is set before in-place activation, because activation asks the site for its
  // window and rectangle.
  object_->SetClientSite(site_.get());
  RECT area;
  GetClientRect(window_, &area);
  object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_.get(), 0, window_, &area);
  // Navigation, commands and events all go through this IWebBrowser2 pointer.
  object_->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser_));
  // Pages the control cannot show are its business only until the rules have decided.
  browser_->put_RegisterAsBrowser(VARIANT_FALSE);
  browser_->put_Silent(VARIANT_FALSE);
  // Events are connected only once browser_ is set, because the sink compares frames with it to
  // find the top one.
  events_ = std::make_unique<BrowserEvents>(*this, browser_);
  // The filter is keyed by this view, so the destructor can remove exactly it.
  AddMessageFilter(this, [this](MSG& message) { return TakeMessage(message); });
}

BrowserView::~BrowserView() {
  // Removed first, so TakeMessage sees no message while the view is being torn down.
  RemoveMessageFilter(this);
  // A page waiting for its boxes gets its answer, so that nothing is left waiting.
  for (auto& dialog : std::vector<std::unique_ptr<PageDialog>>(std::move(dialogs_))) {
    // The dialogs are moved out of dialogs_ first; if Abandon leads to the close callback, that
    // callback searches an empty list and posts nothing.
    dialog->Abandon();
  }
  // The windows its pages opened share its rules; they end with the main view.
  if (GetParent(window_) && !IsPageWindow(GetAncestor(window_, GA_ROOT))) CloseNewWindows(rules_);
  rules_.ViewClosed(*this);
  // The event sink is disconnected before the control is stopped and released, so no event reaches
  // a view that is half destroyed.
  events_.reset();
  if (browser_) {
    browser_->Stop();
    browser_->Release();
  }
  // Closing the control and clearing its site before the release leaves it no pointer to site_,
  // which is destroyed only after this body.
  object_->Close(OLECLOSE_NOSAVE);
  object_->SetClientSite(nullptr);
  object_->Release();
  // With the user data cleared, ViewProc finds no view and passes every message DestroyWindow
  // sends to DefWindowProcW.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

LRESULT CALLBACK BrowserView::ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Stores the view pointer passed to CreateWindowExW so every later message finds it; any message
  // that arrives earlier goes straight to DefWindowProcW.
  if (message == WM_NCCREATE) {
    SetWindowLongPtrW(
        window, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  }
  auto* view = reinterpret_cast<BrowserView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (view) {
    switch (message) {
      case WM_SIZE:
        view->Layout();
        return 0;
      case WM_SETFOCUS:
        // Focus given to the view is passed on to the control's document window, so keys reach the
        // page.
        if (IOleInPlaceActiveObject* active = nullptr; SUCCEEDED(view->browser_->QueryInterface(
                IID_IOleInPlaceActiveObject, reinterpret_cast<void**>(&active)))) {
          HWND page = nullptr;
          active->GetWindow(&page);
          if (page) SetFocus(page);
          active->Release();
        }
        return 0;
      case kForgetDialog:
        // Deletes a dialog that its close callback released; by the time this runs, the dialog's
        // own call has returned.
        delete reinterpret_cast<PageDialog*>(lParam);
        return 0;
      case WM_COMMAND:
        if (LOWORD(wParam) == kCloseNoticeId) {
          view->notices_.clear();
          view->Layout();
        }
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void BrowserView::PlaceInWindow(HWND parent) {
  // The popup style is replaced with a visible child style before reparenting; SWP_FRAMECHANGED
  // applies the new style while the view is sized to the parent's client area.
  SetWindowLongPtrW(window_, GWL_STYLE, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
  SetParent(window_, parent);
  RECT area;
  GetClientRect(parent, &area);
  SetWindowPos(window_, nullptr, 0, 0, area.right, area.bottom, SWP_NOZORDER | SWP_FRAMECHANGED);
  Layout();
}

void BrowserView::PlaceIn(layer::FormWindow& form, const std::string& area) {
  PlaceInWindow(static_cast<FormWindow&>(form).ControlHandle(area));
}

void BrowserView::Layout() {
  RECT area;
  GetClientRect(window_, &area);
  const UINT dpi = DpiOf(window_);
  // The page starts at 0 when there are no notices, and below the notice strip otherwise.
  int top = 0;
  if (!notices_.empty()) {
    std::string text;
    for (const std::string& notice : notices_) text += (text.empty() ? "" : "\n") + notice;
    SetWindowTextW(notice_, Wide(text).c_str());
    // In unscaled units, two notices give a strip of 18 * 2 + 6 = 42, so the page starts at 42 and
    // the text is 36 high from y 3.
    top = Scaled(kNoticeLineHeight, dpi) * static_cast<int>(notices_.size()) + Scaled(6, dpi);
    const int close = Scaled(kCloseWidth, dpi);
    // The text leaves room for the close button plus 18 units on the right; the button sits 6
    // units in from the right edge.
    MoveWindow(notice_, Scaled(6, dpi), Scaled(3, dpi), area.right - close - Scaled(18, dpi),
               top - Scaled(6, dpi), TRUE);
    MoveWindow(closeNotice_, area.right - close - Scaled(6, dpi), Scaled(3, dpi), close,
               Scaled(kNoticeLineHeight, dpi) + Scaled(2, dpi), TRUE);
    // The notice takes the top-level window's font; TRUE makes it redraw.
    SendMessageW(notice_, WM_SETFONT, SendMessageW(GetAncestor(window_, GA_ROOT), WM_GETFONT, 0, 0),
                 TRUE);
  }
  ShowWindow(notice_, notices_.empty() ? SW_HIDE : SW_SHOW);
  ShowWindow(closeNotice_, notices_.empty() ? SW_HIDE : SW_SHOW);
  if (IOleInPlaceObject* inPlace = nullptr;
      object_ && SUCCEEDED(object_->QueryInterface(IID_IOleInPlaceObject,
                                                   reinterpret_cast<void**>(&inPlace)))) {
    // The control gets the client area below the strip, as both its position and its clip
    // rectangle.
    RECT page = {0, top, area.right, area.bottom};
    inPlace->SetObjectRects(&page, &page);
    inPlace->Release();
  }
}

// The user's real clicks and keys in the view, its keys, and Control with the wheel, before
// the control sees them; then the control's own keys (Tab, copy, paste).
bool BrowserView::TakeMessage(MSG& message) {
  // Only messages for the view or a window inside it, such as the control's document window, are
  // looked at.
  if (!message.hwnd || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) return false;
  switch (message.message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // A mouse press marks user input for the rules and the event sink, so the next navigation
      // counts as a user gesture; the press still goes on to the control.
      rules_.UserInput();
      events_->UserInput();
      return false;
    case WM_MOUSEWHEEL:
      // Without Control the wheel goes to the page; with Control, the rules zoom one step in or
      // out and the message is taken.
      if (!(GET_KEYSTATE_WPARAM(message.wParam) & MK_CONTROL)) return false;
      rules_.ZoomWheel(*this, GET_WHEEL_DELTA_WPARAM(message.wParam) > 0 ? +1 : -1);
      return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      rules_.UserInput();
      events_->UserInput();
      const auto key = KeyOf(message.wParam);
      // A key the rules handle is taken; any other key falls through to the control's
      // accelerators.
      if (key && rules_.KeyPressed(*this, Modifiers(), *key)) return true;
      break;
    }
    default:
      break;
  }
  // Only keyboard messages go to the control's TranslateAccelerator, which returns S_OK when it
  // handled the key, and then the message counts as taken.
  if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
  IOleInPlaceActiveObject* active = nullptr;
  if (FAILED(browser_->QueryInterface(IID_IOleInPlaceActiveObject,
                                      reinterpret_cast<void**>(&active)))) {
    return false;
  }
  const bool taken = active->TranslateAccelerator(&message) == S_OK;
  active->Release();
  return taken;
}

bool BrowserView::Load(const std::string& url) {
  // An address the system cannot read is refused before the control sees it; the control goes
  // to the address as the system reads it.
  IUri* uri = nullptr;
  // The canonical form built here is both the address navigated to and the one url_ keeps.
  if (FAILED(CreateUri(Wide(url).c_str(), Uri_CREATE_CANONICALIZE, 0, &uri))) return false;
  VARIANT address;
  VariantInit(&address);
  address.vt = VT_BSTR;
  const bool read = SUCCEEDED(uri->GetAbsoluteUri(&address.bstrVal));
  uri->Release();
  if (!read) return false;
  const std::string absolute = Narrow(address.bstrVal);
  const HRESULT result = browser_->Navigate2(&address, nullptr, nullptr, nullptr, nullptr);
  // Frees the BSTR that GetAbsoluteUri returned.
  VariantClear(&address);
  if (FAILED(result)) return false;
  // url_ and own-page mode change only once Navigate2 has accepted the address; a failure leaves
  // both as they were.
  url_ = absolute;
  showingOwnPage_ = false;
  return true;
}

// The blank page that holds the program's own page keeps that page's address.
void BrowserView::Navigating(const std::string& url) {
  // While the own page is shown, the about:blank navigation that carries it keeps url_ as the own
  // page's address; any other address ends own-page mode.
  if (showingOwnPage_ && url == "about:blank") return;
  showingOwnPage_ = false;
  url_ = url;
}

void BrowserView::Committed(const std::string& url) {
  // A committed page updates the address the same way before the view is marked as having
  // committed a page.
  Navigating(url);
  committed_ = true;
}

// The program's own page is written into a blank document once the control has made one.
void BrowserView::ShowHtml(const std::string& html, const std::string& url) {
  // The HTML waits in pendingHtml_ until DocumentReady; the flag is set before Navigate2, so the
  // about:blank navigation keeps the address this view shows.
  pendingHtml_ = html;
  showingOwnPage_ = true;
  VARIANT address;
  VariantInit(&address);
  address.vt = VT_BSTR;
  address.bstrVal = SysAllocString(L"about:blank");
  browser_->Navigate2(&address, nullptr, nullptr, nullptr, nullptr);
  VariantClear(&address);
  url_ = url;
}

void BrowserView::OpenDialog(const layer::PageDialog& request, PageDialog::Answered answered) {
  dialogs_.push_back(std::make_unique<PageDialog>(
      request, GetAncestor(window_, GA_ROOT), std::move(answered), [this](PageDialog* closed) {
        // Finds the closed dialog by pointer, releases it from its unique_ptr and posts it for
        // deletion, so it is not destroyed inside its own call; a pointer not in the list is
        // ignored.
        for (auto it = dialogs_.begin(); it != dialogs_.end(); ++it) {
          if (it->get() != closed) continue;
          // Not inside its own message: the box goes once control is back.
          PostMessageW(window_, kForgetDialog, 0, reinterpret_cast<LPARAM>(it->release()));
          dialogs_.erase(it);
          return;
        }
      }));
}

void BrowserView::DocumentReady() {
  // Runs for every top-frame document completion; only the one after ShowHtml finds text waiting,
  // and clearing it first means the text is written once.
  if (pendingHtml_.empty()) return;
  const std::wstring html = Wide(pendingHtml_);
  pendingHtml_.clear();
  IDispatch* document = nullptr;
  if (FAILED(browser_->get_Document(&document)) || !document) return;
  IHTMLDocument2* page = nullptr;
  if (SUCCEEDED(document->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&page)))) {
    // write takes a one-element SAFEARRAY of VARIANTs, here the whole page as one BSTR; close ends
    // the document so it renders, and SafeArrayDestroy frees the BSTR together with the array.
    SAFEARRAY* lines = SafeArrayCreateVector(VT_VARIANT, 0, 1);
    VARIANT* line = nullptr;
    SafeArrayAccessData(lines, reinterpret_cast<void**>(&line));
    line->vt = VT_BSTR;
    line->bstrVal = SysAllocString(html.c_str());
    SafeArrayUnaccessData(lines);
    page->write(lines);
    page->close();
    SafeArrayDestroy(lines);
    page->Release();
  }
  document->Release();
}

// The program's own page asks for its address again; any other reloads.
void BrowserView::Reload() {
  if (showingOwnPage_) {
    // Loading url_ again also ends own-page mode.
    Load(url_);
  } else {
    browser_->Refresh();
  }
}

void BrowserView::GoBack() { browser_->GoBack(); }

void BrowserView::GoForward() { browser_->GoForward(); }

void BrowserView::SetZoomLevel(double level) {
  VARIANT percent;
  VariantInit(&percent);
  percent.vt = VT_I4;
  // A level of 1.25 becomes 125 percent; the added 0.5 rounds positive levels to the nearest
  // percent, and zoom_ changes only when the control accepts the value.
  percent.lVal = static_cast<LONG>(level * 100 + 0.5);
  if (SUCCEEDED(browser_->ExecWB(OLECMDID_OPTICAL_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, &percent,
                                 nullptr))) {
    zoom_ = level;
  }
}

void BrowserView::OpenFindBar() {
  // PROMPTUSER opens the control's own find dialog; Print below likewise shows its print dialog.
  browser_->ExecWB(OLECMDID_FIND, OLECMDEXECOPT_PROMPTUSER, nullptr, nullptr);
}

void BrowserView::Print() {
  browser_->ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_PROMPTUSER, nullptr, nullptr);
}

void BrowserView::ShowNotice(const std::string& text) {
  // A notice already shown is not added again; a fourth distinct notice pushes out the oldest, so
  // at most kMostNotices lines show.
  for (const std::string& notice : notices_) {
    if (notice == text) return;
  }
  notices_.push_back(text);
  if (notices_.size() > kMostNotices) notices_.erase(notices_.begin());
  Layout();
}

// A page's alert or question waits for the user's answer while the program goes on.
int BrowserView::ScriptMessage(const wchar_t* text, UINT type) {
  // An MB_OK box is an alert; any other button set, MB_OKCANCEL for example, becomes a confirm.
  const bool question = (type & MB_TYPEMASK) != MB_OK;
  // The answer may come after this call has given up, when the program ends meanwhile.
  auto accepted = std::make_shared<std::optional<bool>>();
  rules_.ScriptDialog(
      *this, question ? browser::ScriptDialogKind::kConfirm : browser::ScriptDialogKind::kAlert,
      Narrow(text), "",
      [accepted](const browser::ScriptAnswer& answer) { *accepted = answer.accepted; });
  // Pumps messages until the callback sets an answer; when PumpMessage returns false, the wait
  // ends with no answer, which counts as Cancel.
  while (!*accepted && PumpMessage()) {
  }
  // An accepted alert also returns IDOK.
  return accepted->value_or(false) ? IDOK : IDCANCEL;
}

}  // namespace platform::win32

namespace platform::layer {

// Each call makes a new win32 view bound to the given rules.
std::unique_ptr<BrowserView> NewBrowserView(browser::BrowserRules& rules) {
  return std::make_unique<win32::BrowserView>(rules);
}

}  // namespace platform::layer
