/*
 * Builds a form's top-level window from its design and turns its window messages into the form's
 * events. The window comes either from a registered window class, whose controls are created one
 * by one, or from a dialog template of the design's name, whose controls are found by id. Both
 * paths meet in Bind, which records the handle and maps control names to windows and back. Bind
 * also wraps edits, buttons, status bars and popup menus, then applies fonts, tab order, placement
 * and layout. FormProc and DialogProc find the object through GWLP_USERDATA and hand messages to
 * OnMessage. RunModal disables the thread's other windows and pumps messages until the form hides
 * or EndModal clears modal_.
 */
#include "platform/win32/FormWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <deque>
#include <set>
#include <stdexcept>

#include "platform/Application.h"
#include "platform/win32/ApplicationWindow.h"
#include "platform/win32/DesktopSession.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/MessageLoop.h"
#include "platform/win32/Skin.h"
#include "platform/win32/WideText.h"

namespace platform::win32 {

namespace {

const wchar_t kFormClass[] = L"QuovastaForm";
// Each control's id is 100 plus its index in the design's control list, both when it is created
// and when it is looked up in a template, so ids never meet IDOK (1) or IDCANCEL (2), which
// OnMessage treats as dialog keys.
constexpr int kFirstControlId = 100;
// WS_CLIPCHILDREN keeps the background fill done for WM_ERASEBKGND from painting over the
// controls.
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// Loads icon resource 1 of the executable at the given square size; with LR_SHARED the system
// keeps the icon, so nothing here destroys it.
HICON ProgramIcon(int size) {
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON,
                                       size, size, LR_SHARED));
}

void RegisterClasses(WNDPROC formProc) {
  // Registration happens on the first form only; every later call returns at once.
  static bool registered = false;
  if (registered) return;
  registered = true;
  WNDCLASSEXW form{};
  form.cbSize = sizeof form;
  form.lpfnWndProc = formProc;
  form.hInstance = GetModuleHandleW(nullptr);
  form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  form.hIcon = ProgramIcon(GetSystemMetrics(SM_CXICON));
  form.hIconSm = ProgramIcon(GetSystemMetrics(SM_CXSMICON));
  form.lpszClassName = kFormClass;
  RegisterClassExW(&form);
  RegisterControlClasses();
}

// The window class and styles that MakeControls creates one control kind with.
struct ControlKind {
  const wchar_t* windowClass;
  DWORD style;
  DWORD extendedStyle;
};

// A value outside the enum falls out of the switch and reaches the throw.
ControlKind KindOf(TControlKind kind) {
  switch (kind) {
    case TControlKind::ckBrowser:
      return {kAreaClass, WS_TABSTOP | WS_CLIPCHILDREN, 0};
    case TControlKind::ckStatusBar:
      // The form lays the bar out as it lays out every aligned control; no size grip.
      return {STATUSCLASSNAMEW, CCS_NOPARENTALIGN | CCS_NORESIZE, 0};
    case TControlKind::ckPanel:
      // WS_EX_CONTROLPARENT lets the dialog manager's Tab and arrow keys walk into the panel's own
      // children.
      return {kPanelClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    case TControlKind::ckLabel:
      // SS_NOPREFIX shows an ampersand in a caption as itself instead of underlining the next
      // letter.
      return {WC_STATICW, SS_LEFT | SS_NOPREFIX, 0};
    case TControlKind::ckEdit:
      return {WC_EDITW, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case TControlKind::ckBitBtn:
      return {WC_BUTTONW, WS_TABSTOP | BS_PUSHBUTTON, 0};
  }
  throw std::logic_error("a control of an unknown kind");
}

// Null before WM_NCCREATE or WM_INITDIALOG stores the pointer, and again after the destructor
// clears it.
FormWindow* FormOf(HWND window) {
  return reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace

FormWindow::FormWindow(const TFormDesign& design, layer::FormEvents events)
    : design_(design), events_(std::move(events)) {
  RegisterClasses(FormProc);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const std::wstring name = Wide(design.Name);
  // A dialog resource named like the design selects the template path; without one the form class
  // is used.
  fromTemplate_ = FindResourceW(instance, name.c_str(), RT_DIALOG) != nullptr;
  // The application adopts its first form as the main form before realising it.
  mainForm_ =
      Application && Application->MainForm() && &Application->MainForm()->Design() == &design;
  // Only the main form is owned by the application window; other forms start without an owner, and
  // RunModal may give them one later.
  HWND owner = mainForm_ ? ApplicationWindow() : nullptr;
  if (fromTemplate_) {
    // The dialog manager makes the template's controls and calls back with WM_INITDIALOG.
    CreateDialogParamW(instance, name.c_str(), owner, DialogProc, reinterpret_cast<LPARAM>(this));
  } else {
    // WM_CREATE runs Bind inside this call, which is what sets window_; the default size is
    // replaced later by Place.
    CreateWindowExW(0, kFormClass, Wide(design.Caption).c_str(), kFormStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, this);
  }
  // window_ stays null when creation failed, because only Bind sets it.
  if (!window_) throw std::runtime_error("无法创建窗口 " + design.Name);
}

// Undoes what the window registered: its place in the hidden list, the windows a modal run
// disabled, and its dialog keys. Clearing GWLP_USERDATA before DestroyWindow makes the messages
// sent during destruction find no form and go to the default procedure.
FormWindow::~FormWindow() {
  ForgetHiddenWindow(window_);
  EnableOtherWindows();
  ForgetDialogKeys(window_);
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
  // A RunModal loop still waiting in PumpMessage is woken so that it checks its condition again.
  if (modal_) WakeMessageLoop();
}

// Messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO, find no form and take the
// default path.
LRESULT CALLBACK FormWindow::FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  } else if (message == WM_CREATE) {
    // WM_CREATE binds the form and returns 0 without passing through OnMessage.
    FormOf(window)->Bind(window);
    return 0;
  }
  LRESULT result = 0;
  // OnMessage returns false for messages it leaves alone or only watches, so those still reach
  // DefWindowProcW.
  if (FormWindow* form = FormOf(window); form && form->OnMessage(message, wParam, lParam, result)) {
    return result;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// A dialog procedure answers TRUE for handled and FALSE for default processing, and puts most
// results in DWLP_MSGRESULT.
INT_PTR CALLBACK FormWindow::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* form = reinterpret_cast<FormWindow*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, lParam);
    form->Bind(window);
    // The dialog manager gives the focus to the first tab stop when the dialog is activated.
    return TRUE;
  }
  FormWindow* form = FormOf(window);
  LRESULT result = 0;
  // FALSE lets the dialog manager do its default processing.
  if (!form || !form->OnMessage(message, wParam, lParam, result)) return FALSE;
  // These return their answer itself; every other message through the dialog's result.
  if ((message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)) return result;
  SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
  return TRUE;
}

// Controls must be recorded first, because ApplyFonts, FollowTabOrder and Layout look them up by
// name; Layout comes after Place so that it uses the client area of the sized window.
void FormWindow::Bind(HWND window) {
  window_ = window;
  // The DPI of the window's monitor, used by every Scaled call and by the font cache until
  // WM_DPICHANGED replaces it.
  dpi_ = DpiOf(window_);
  if (fromTemplate_) {
    TakeTemplateControls();
    // The template's own caption gives way to the design's.
    SetWindowTextW(window_, Wide(design_.Caption).c_str());
    SendMessageW(window_, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(ProgramIcon(GetSystemMetrics(SM_CXICON))));
    SendMessageW(window_, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(ProgramIcon(GetSystemMetrics(SM_CXSMICON))));
  } else {
    MakeControls();
  }
  // Each popup menu reports a chosen item as a click on a control of the item's name.
  for (const TPopupMenuDesign& menu : design_.PopupMenus) {
    menus_[menu.Name] =
        std::make_unique<win32::PopupMenu>(menu, window_, [this](const std::string& item) {
          if (events_.control) events_.control(item, layer::ControlEvent::kClick);
        });
  }
  // Forms without a browser take the keys of dialogs: Tab, and Enter on a focused button.
  if (fromTemplate_ ||
      std::none_of(design_.Controls.begin(), design_.Controls.end(),
                   [](const auto& c) { return c.Kind == TControlKind::ckBrowser; })) {
    UseDialogKeys(window_);
  }
  ApplyFonts();
  FollowTabOrder();
  Place();
  Layout();
}

void FormWindow::MakeControls() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // Panels first, so that their controls have a parent.
  for (const bool panels : {true, false}) {
    // The index i is the same on both passes, so a control's id is 100 plus its design position
    // whichever pass creates it.
    for (std::size_t i = 0; i < design_.Controls.size(); ++i) {
      const TControlDesign& control = design_.Controls[i];
      if ((control.Kind == TControlKind::ckPanel) != panels) continue;
      const ControlKind kind = KindOf(control.Kind);
      // A panel inside another panel must come later in the design than its parent, since panels
      // are created in design order and ControlHandle throws for a parent not yet made.
      HWND parent = control.Parent.empty() ? window_ : ControlHandle(control.Parent);
      // Controls start with no size; Layout gives them their bounds once the window is placed.
      HWND handle = CreateWindowExW(
          kind.extendedStyle, kind.windowClass, Wide(control.Caption).c_str(),
          WS_CHILD | WS_VISIBLE | kind.style, 0, 0, 0, 0, parent,
          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + i)), instance, nullptr);
      if (!handle) throw std::runtime_error("无法创建控件 " + control.Name);
      AddControl(control, handle);
    }
  }
}

// The template declares each control with the id 100 plus its place in the design; controls that
// sit on a panel in the design move onto it.
void FormWindow::TakeTemplateControls() {
  // The third control of the design, for example, is looked up as id 102.
  for (std::size_t i = 0; i < design_.Controls.size(); ++i) {
    const TControlDesign& control = design_.Controls[i];
    HWND handle = GetDlgItem(window_, kFirstControlId + static_cast<int>(i));
    if (!handle) {
      throw std::logic_error("the template of " + design_.Name + " lacks " + control.Name);
    }
    // The design's words win over the template's, which only a resource editor shows.
    if (control.Kind != TControlKind::ckEdit) {
      SetWindowTextW(handle, Wide(control.Caption).c_str());
    }
    AddControl(control, handle);
  }
  // Reparenting waits until every control is recorded, because a parent may come after its child
  // in the design.
  for (const TControlDesign& control : design_.Controls) {
    if (!control.Parent.empty())
      SetParent(ControlHandle(control.Name), ControlHandle(control.Parent));
  }
}

// handles_ serves lookups by name, designs_ the messages that carry only a window handle; designs_
// points into design_.Controls, so the design must outlive the form.
void FormWindow::AddControl(const TControlDesign& control, HWND handle) {
  handles_[control.Name] = handle;
  designs_[handle] = &control;
  switch (control.Kind) {
    case TControlKind::ckEdit:
      edits_[control.Name] = std::make_unique<EditField>(handle);
      break;
    case TControlKind::ckBitBtn:
      buttons_[control.Name] = std::make_unique<win32::Button>(handle, control.Glyph);
      break;
    case TControlKind::ckStatusBar:
      statusBars_[control.Name] = std::make_unique<win32::StatusBar>(handle, control);
      break;
    case TControlKind::ckPanel:
      SetPanelBevels(handle, control);
      break;
    case TControlKind::ckBrowser:
    case TControlKind::ckLabel:
      break;
  }
}

// The form's own font is set without a redraw; each control takes the form's font when ParentFont
// is set, else its own, from fonts_ at the current DPI.
void FormWindow::ApplyFonts() {
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.Get(design_.Font, dpi_)),
               FALSE);
  for (const auto& [handle, control] : designs_) {
    const TFont& font = control->ParentFont ? design_.Font : control->Font;
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.Get(font, dpi_)), TRUE);
  }
}

// The designed outer size, or the frame around the designed client size; at the designed place
// or centred on the desktop.
void FormWindow::Place() {
  int width = Scaled(design_.Width, dpi_);
  int height = Scaled(design_.Height, dpi_);
  // A non-positive Width means the design gives a client size instead; with neither, the window
  // keeps its current size and place.
  if (design_.Width <= 0) {
    if (design_.ClientWidth <= 0) return;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE));
    const auto extended = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE));
    RECT frame = {0, 0, Scaled(design_.ClientWidth, dpi_), Scaled(design_.ClientHeight, dpi_)};
    // Grows the client rectangle by the borders and caption of this window's styles at this DPI.
    AdjustWindowRectExForDpi(&frame, style, FALSE, extended, dpi_);
    width = frame.right - frame.left;
    height = frame.bottom - frame.top;
  }
  int left = Scaled(design_.Left, dpi_);
  int top = Scaled(design_.Top, dpi_);
  // Centring ignores the designed Left and Top: a window 800 wide on a work area from 0 to 1920
  // gets left = 0 + (1920 - 800) / 2 = 560.
  if (design_.Position == TPosition::poDesktopCenter) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // The monitor the window is on, or the primary one if it is on none.
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    left = work.left + (work.right - work.left - width) / 2;
    top = work.top + (work.bottom - work.top - height) / 2;
  }
  SetWindowPos(window_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Runs at Bind, on every WM_SIZE and after a DPI change.
void FormWindow::Layout() {
  RECT client;
  GetClientRect(window_, &client);
  LayoutChildren("", client);
}

// Aligned controls: those along the bottom at their designed height, the last one innermost,
// and one that fills what is left; other controls at their designed bounds.
void FormWindow::LayoutChildren(const std::string& parent, const RECT& area) {
  RECT rest = area;
  for (const TControlDesign& control : design_.Controls) {
    // Each bottom-aligned control takes its height off the bottom of rest, so the earlier in the
    // design, the lower it sits: in an area from 0 to 300, heights 20 then 30 go at 280 and 250,
    // leaving rest ending at 250.
    if (control.Parent != parent || control.Align != TAlign::alBottom) continue;
    const int height = Scaled(control.Bounds.Height, dpi_);
    rest.bottom -= height;
    MoveWindow(ControlHandle(control.Name), rest.left, rest.bottom, rest.right - rest.left, height,
               TRUE);
  }
  for (const TControlDesign& control : design_.Controls) {
    if (control.Parent != parent) continue;
    HWND handle = ControlHandle(control.Name);
    // alClient takes whatever the bottom-aligned controls left; controls of other alignments are
    // not moved here.
    if (control.Align == TAlign::alClient) {
      MoveWindow(handle, rest.left, rest.top, rest.right - rest.left, rest.bottom - rest.top, TRUE);
    } else if (control.Align == TAlign::alNone) {
      // Designed bounds are relative to the area's origin, which is the panel's client area for a
      // control on a panel.
      MoveWindow(handle, area.left + Scaled(control.Bounds.Left, dpi_),
                 area.top + Scaled(control.Bounds.Top, dpi_), Scaled(control.Bounds.Width, dpi_),
                 Scaled(control.Bounds.Height, dpi_), TRUE);
    }
    // The panel is positioned before its client area is read, so its children are laid out inside
    // its new size.
    if (control.Kind == TControlKind::ckPanel) {
      RECT inside;
      GetClientRect(handle, &inside);
      LayoutChildren(control.Name, inside);
    }
  }
  for (auto& [name, bar] : statusBars_) bar->Layout(dpi_);
}

// The dialog manager visits tab stops in the order of their windows, a panel's controls in the
// panel's place: the windows are put in the design's tab order.
void FormWindow::FollowTabOrder() {
  // Sending each window to HWND_BOTTOM in turn leaves them in the order visited, since each one
  // goes under those before it.
  std::set<HWND> ordered;
  for (const std::string& name : TabOrder(design_)) {
    // A control's chain runs from its outermost panel down to itself: a button on panel Bar inside
    // panel Footer gives Footer, Bar, button.
    std::deque<std::string> chain = {name};
    for (std::string parent = ControlDesign(design_, name).Parent; !parent.empty();
         parent = ControlDesign(design_, parent).Parent) {
      chain.push_front(parent);
    }
    for (const std::string& link : chain) {
      HWND handle = ControlHandle(link);
      // A panel shared by several controls is moved only the first time, so it keeps the place of
      // its first control in the tab order.
      if (!ordered.insert(handle).second) continue;
      SetWindowPos(handle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
}

// True means handled, with result set; false lets the default procedure run, which WM_SIZE,
// WM_WINDOWPOSCHANGED and WM_NOTIFY return after acting.
bool FormWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_CLOSE:
      // The window is not closed here; whatever handles closeRequested decides.
      if (events_.closeRequested) events_.closeRequested();
      return true;
    case WM_SYSCOMMAND:
      // The main form minimises with the application, whose button the taskbar shows.
      if (!mainForm_ || (wParam & 0xFFF0) != SC_MINIMIZE) return false;
      MinimiseApplication();
      return true;
    case WM_GETMINMAXINFO: {
      // A non-positive MinWidth leaves the system's limits; MinHeight is used only together with
      // it.
      if (design_.MinWidth <= 0) return false;
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize = {Scaled(design_.MinWidth, dpi_), Scaled(design_.MinHeight, dpi_)};
      // Maximised on a smaller screen, the window still keeps its minimum size.
      limits->ptMaxSize.x = std::max(limits->ptMaxSize.x, limits->ptMinTrackSize.x);
      limits->ptMaxSize.y = std::max(limits->ptMaxSize.y, limits->ptMinTrackSize.y);
      return true;
    }
    case WM_SIZE:
      Layout();
      ReportVisibility();
      return false;
    case WM_WINDOWPOSCHANGED:
      ReportVisibility();
      return false;
    case WM_ACTIVATE:
      // Template dialogs leave the focus to the dialog manager.
      if (fromTemplate_) return false;
      // The focus comes back where it was; at first to the first tab stop.
      if (LOWORD(wParam) == WA_INACTIVE) {
        focus_ = GetFocus();
      } else if (!HIWORD(wParam)) {
        const auto stops = TabOrder(design_);
        // The saved focus if it is still inside this window, else the first tab stop, else the
        // window itself.
        HWND target = focus_ && IsChild(window_, focus_) ? focus_
                      : stops.empty()                    ? window_
                                                         : ControlHandle(stops.front());
        SetFocus(target);
        return true;
      }
      return false;
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(window_, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, FaceBrush());
      // A non-zero result tells the system the background is erased.
      result = 1;
      return true;
    }
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: {
      auto* dc = reinterpret_cast<HDC>(wParam);
      const auto found = designs_.find(reinterpret_cast<HWND>(lParam));
      // Edits keep their system colours by taking the default path.
      if (found != designs_.end() && found->second->Kind == TControlKind::ckEdit) return false;
      const TControlDesign* control = found == designs_.end() ? nullptr : found->second;
      // A handle outside the design, such as the dialog itself, uses the form's font colour.
      const TFont& font = !control || control->ParentFont ? design_.Font : control->Font;
      SetTextColor(dc, SkinnedColour(font.Color));
      SetBkMode(dc, TRANSPARENT);
      // The returned brush paints the control's background in the face colour, while the text is
      // drawn transparently over it.
      result = reinterpret_cast<LRESULT>(FaceBrush());
      return true;
    }
    case WM_COMMAND: {
      // Enter and Esc in a dialog come as IDOK and IDCANCEL from no control. No button of the
      // design is a default or a cancel button: Enter presses only a button that has the focus,
      // and Esc nothing.
      HWND control = reinterpret_cast<HWND>(lParam);
      // IDOK from Enter carries no control handle, so the focused window stands in; it is reported
      // only when it is a designed BitBtn.
      if (!designs_.count(control) && LOWORD(wParam) == IDOK) control = GetFocus();
      const auto found = designs_.find(control);
      if (HIWORD(wParam) == BN_CLICKED && found != designs_.end() &&
          found->second->Kind == TControlKind::ckBitBtn) {
        Report(control, layer::ControlEvent::kClick);
      }
      // Every WM_COMMAND counts as handled, so the default procedure never sees one.
      return true;
    }
    case WM_NOTIFY: {
      const auto* note = reinterpret_cast<const NMHDR*>(lParam);
      if (note->code == NM_DBLCLK) Report(note->hwndFrom, layer::ControlEvent::kDblClick);
      if (note->code == NM_RCLICK) Report(note->hwndFrom, layer::ControlEvent::kContextPopup);
      return false;
    }
    case WM_QUERYENDSESSION:
      result = MaySessionEnd() ? TRUE : FALSE;
      return true;
    case WM_ENDSESSION:
      SessionEnded(wParam != FALSE);
      return true;
    case WM_DPICHANGED: {
      // The new DPI is in HIWORD; the cached fonts are dropped before ApplyFonts asks for them
      // again, the window takes the suggested rectangle, and the controls are laid out anew.
      dpi_ = HIWORD(wParam);
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      fonts_.Clear();
      ApplyFonts();
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      Layout();
      return true;
    }
    default:
      return false;
  }
}

// Handles outside the design, and forms with no control callback, report nothing.
void FormWindow::Report(HWND control, layer::ControlEvent event) {
  const auto found = designs_.find(control);
  if (found != designs_.end() && events_.control) events_.control(found->second->Name, event);
}

// A window counts as shown once it is on the screen, not while it is only a taskbar button, and
// as hidden only when the program hid it, not the minimised application.
void FormWindow::ReportVisibility() {
  const bool visible = IsWindowVisible(window_) && !IsIconic(window_);
  const bool hidden = !Visible();
  // reportedVisible_ makes each change reported once. Visible and hidden are not opposites: a
  // minimised form is neither, so minimising reports nothing.
  if (visible && !reportedVisible_) {
    reportedVisible_ = true;
    if (events_.shown) events_.shown();
  } else if (hidden && reportedVisible_) {
    reportedVisible_ = false;
    // Wakes a modal loop, whose condition includes Visible, so that it ends.
    if (modal_) WakeMessageLoop();
    if (events_.hidden) events_.hidden();
  }
}

std::string FormWindow::Caption() const {
  // One more character than the length leaves room for the terminator; the string is then cut to
  // what was copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window_)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(window_, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

TWindowState FormWindow::WindowState() const {
  // Counts as minimised also when the form was hidden together with the application.
  if (IsIconic(window_) || HiddenWithApplication(window_)) return TWindowState::wsMinimized;
  if (IsZoomed(window_)) return TWindowState::wsMaximized;
  return TWindowState::wsNormal;
}

TRect FormWindow::BoundsRect() const {
  RECT bounds;
  GetWindowRect(window_, &bounds);
  return {bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top};
}

bool FormWindow::Visible() const {
  return IsWindowVisible(window_) || HiddenWithApplication(window_);
}

void FormWindow::Show() {
  // Later calls only show the window and bring it forward; the designed window state applies to
  // the first showing alone.
  if (shownBefore_) {
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    return;
  }
  shownBefore_ = true;
  // Started minimised, the main form waits for the user to restore the button, and then comes
  // up in its normal size.
  if (mainForm_ && !ShowApplicationButton(window_)) return;
  switch (design_.WindowState) {
    case TWindowState::wsMaximized:
      ShowWindow(window_, SW_SHOWMAXIMIZED);
      // A starter's show state may stand in for the first call's; the design holds.
      if (!IsZoomed(window_)) ShowWindow(window_, SW_SHOWMAXIMIZED);
      break;
    case TWindowState::wsMinimized:
      ShowWindow(window_, SW_SHOWMINIMIZED);
      break;
    case TWindowState::wsNormal:
      ShowWindow(window_, SW_SHOWNORMAL);
      break;
  }
  SetForegroundWindow(window_);
}

void FormWindow::Hide() {
  // Drops the window from the application's hidden list, so Visible reports false once it is
  // hidden.
  ForgetHiddenWindow(window_);
  // The windows a modal showing disabled come back first, so that one of them is activated.
  EnableOtherWindows();
  ShowWindow(window_, SW_HIDE);
}

void FormWindow::SetBounds(const TRect& bounds) {
  SetWindowPos(window_, nullptr, bounds.Left, bounds.Top, bounds.Width, bounds.Height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::SetWindowState(TWindowState state) {
  // Minimising the main form minimises the whole application instead.
  if (mainForm_ && state == TWindowState::wsMinimized) {
    MinimiseApplication();
    return;
  }
  // A form hidden with the application brings the application back before taking its new state.
  if (HiddenWithApplication(window_)) RestoreApplication();
  switch (state) {
    case TWindowState::wsNormal:
      ShowWindow(window_, SW_SHOWNORMAL);
      break;
    case TWindowState::wsMinimized:
      ShowWindow(window_, SW_MINIMIZE);
      break;
    case TWindowState::wsMaximized:
      ShowWindow(window_, SW_SHOWMAXIMIZED);
      break;
  }
}

void FormWindow::RunModal() {
  // On a top-level window GWLP_HWNDPARENT sets the owner, so the modal form stays above it.
  HWND owner = OwnerWindow();
  if (owner && owner != window_)
    SetWindowLongPtrW(window_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  // Every other window of the program waits for this one.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND other, LPARAM data) {
        // The callback captures nothing, so the form travels in LPARAM.
        auto* form = reinterpret_cast<FormWindow*>(data);
        // Hidden, already disabled and application windows are left out, so EnableOtherWindows
        // re-enables only what this run disabled.
        if (other != form->window_ && IsWindowVisible(other) && IsWindowEnabled(other) &&
            !IsApplicationWindow(other)) {
          EnableWindow(other, FALSE);
          form->disabled_.push_back(other);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(this));
  modal_ = true;
  Show();
  // Ends when EndModal clears modal_, the form stops being Visible, or PumpMessage meets WM_QUIT,
  // which it posts again for the outer loop.
  while (modal_ && Visible() && PumpMessage()) {
  }
  modal_ = false;
  EnableOtherWindows();
  // Activation goes back to the owner, which was disabled until just now.
  if (owner && IsWindowVisible(owner)) SetForegroundWindow(owner);
}

// Clearing modal_ alone would not end a RunModal waiting for a message, hence the wake.
void FormWindow::EndModal() {
  if (!modal_) return;
  modal_ = false;
  WakeMessageLoop();
}

// Windows destroyed in the meantime are skipped; the list is cleared so a second call does
// nothing.
void FormWindow::EnableOtherWindows() {
  for (HWND other : disabled_) {
    if (IsWindow(other)) EnableWindow(other, TRUE);
  }
  disabled_.clear();
}

// Works for any map from names to owning pointers; an unknown name throws logic_error naming the
// form and the control.
template <class Map>
auto& Named(const Map& controls, const std::string& form, const std::string& name) {
  const auto found = controls.find(name);
  if (found == controls.end()) throw std::logic_error("form " + form + " has no control " + name);
  return *found->second;
}

layer::EditControl& FormWindow::Edit(const std::string& name) {
  return Named(edits_, design_.Name, name);
}

layer::ButtonControl& FormWindow::Button(const std::string& name) {
  return Named(buttons_, design_.Name, name);
}

layer::StatusBarControl& FormWindow::StatusBar(const std::string& name) {
  return Named(statusBars_, design_.Name, name);
}

layer::PopupMenuControl& FormWindow::PopupMenu(const std::string& name) {
  return Named(menus_, design_.Name, name);
}

// Throws logic_error naming the form and the control when the name is unknown.
HWND FormWindow::ControlHandle(const std::string& name) const {
  const auto found = handles_.find(name);
  if (found == handles_.end()) {
    throw std::logic_error("form " + design_.Name + " has no control " + name);
  }
  return found->second;
}

// Forms are realised through RealiseForm below, which makes a win32::FormWindow, so the downcast
// matches.
HWND WindowOf(const TForm& form) { return static_cast<FormWindow&>(form.Window()).Handle(); }

HWND ControlOf(const TForm& form, const std::string& control) {
  return static_cast<FormWindow&>(form.Window()).ControlHandle(control);
}

HWND OwnerWindow() {
  // A dialog that takes the focus while it is made is active before it shows.
  HWND active = GetActiveWindow();
  if (active && IsWindowVisible(active)) return active;
  TForm* mainForm = Application ? Application->MainForm() : nullptr;
  // With no active visible window and no visible main form, new boxes have no owner.
  return mainForm && mainForm->Visible() ? WindowOf(*mainForm) : nullptr;
}

}  // namespace platform::win32

namespace platform::layer {

std::unique_ptr<FormWindow> RealiseForm(const TFormDesign& design, FormEvents events) {
  return std::make_unique<win32::FormWindow>(design, std::move(events));
}

}  // namespace platform::layer
