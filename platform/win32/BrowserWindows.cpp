/*
 * Keeps each window a page opens in a process-wide map from its top-level window to the record
 * that owns its view, so it can be found by window or by view. OpenPageWindow registers the window
 * class once and sizes the window by the rules, from the opener's top-level window and its
 * monitor's work area. It returns the new view's control. The user's close, the page's close and
 * CloseNewWindows all end in Destroy, which drops the map entry, frees the view and the window,
 * and then tells the rules a window closed. Closes asked for by the page are posted, so they run
 * after the control's event returns.
 */
#include "platform/win32/BrowserWindows.h"

#include <map>
#include <memory>

#include "platform/win32/BrowserView.h"
#include "platform/win32/WideText.h"

namespace platform::win32 {

namespace {

const wchar_t kPageWindowClass[] = L"QuovastaPageWindow";

struct PageWindow {
  HWND window = nullptr;
  std::unique_ptr<BrowserView> view;
};

// Built on first use as a function-local static.
std::map<HWND, std::unique_ptr<PageWindow>>& OpenWindows() {
  static std::map<HWND, std::unique_ptr<PageWindow>> windows;
  return windows;
}

// Not inside the control's own event: the window and its view go once control is back.
constexpr UINT kDestroyPageWindow = WM_APP + 1;

// A window not in the map is ignored, so a second close, or a posted close after CloseNewWindows
// has run, does nothing.
void Destroy(HWND window) {
  const auto found = OpenWindows().find(window);
  if (found == OpenWindows().end()) return;
  // The entry is moved out and erased before teardown, so lookups made while the view is being
  // freed no longer find it. The rules are reached through the view, so they are taken before the
  // view is reset.
  std::unique_ptr<PageWindow> page = std::move(found->second);
  OpenWindows().erase(found);
  browser::BrowserRules& rules = page->view->Rules();
  page->view.reset();
  DestroyWindow(page->window);
  rules.WindowClosed();
}

LRESULT CALLBACK PageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      // The first child is the view's window that PlaceInWindow put here; it takes the new client
      // width and height from the low and high words of lParam.
      if (HWND view = GetWindow(window, GW_CHILD)) {
        MoveWindow(view, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      }
      return 0;
    case WM_CLOSE:
    case kDestroyPageWindow:
      // Returning 0 keeps DefWindowProcW from destroying the window on WM_CLOSE; Destroy does that
      // itself.
      Destroy(window);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// A linear search; it gives nullptr for a view not in a page window, such as the main form's.
HWND WindowOfView(const BrowserView& view) {
  for (const auto& [window, page] : OpenWindows()) {
    if (page->view.get() == &view) return window;
  }
  return nullptr;
}

}  // namespace

IDispatch* OpenPageWindow(BrowserView& opener) {
  browser::BrowserRules& rules = opener.Rules();
  static const bool registered = [] {
    WNDCLASSEXW page{};
    page.cbSize = sizeof page;
    page.lpfnWndProc = PageWindowProc;
    page.hInstance = GetModuleHandleW(nullptr);
    page.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    page.hIcon = static_cast<HICON>(LoadImageW(page.hInstance, MAKEINTRESOURCEW(1), IMAGE_ICON, 0,
                                               0, LR_SHARED | LR_DEFAULTSIZE));
    page.lpszClassName = kPageWindowClass;
    return RegisterClassExW(&page) != 0;
  }();
  (void)registered;
  auto page = std::make_unique<PageWindow>();
  // The control reports no size for the page's window before it exists: the opener's it is.
  RECT openerBounds;
  // The opener's handle is a child window, so GA_ROOT gives the bounds of its top-level window.
  GetWindowRect(GetAncestor(opener.Handle(), GA_ROOT), &openerBounds);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromRect(&openerBounds, MONITOR_DEFAULTTOPRIMARY), &monitor);
  // The first size is the one the page asked for, which is unknown here. For an opener of 1024x768
  // on a work area of 1920x1040, the rules get {0,0}, {1024,768} and {1920,1040}.
  const browser::WindowSize size = rules.NewWindowSize(
      {0, 0}, {openerBounds.right - openerBounds.left, openerBounds.bottom - openerBounds.top},
      {monitor.rcWork.right - monitor.rcWork.left, monitor.rcWork.bottom - monitor.rcWork.top});
  // The caption starts from an empty title until PageTitleChanged sets the page's own.
  page->window = CreateWindowExW(0, kPageWindowClass, Wide(rules.NewWindowCaption("")).c_str(),
                                 WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                 CW_USEDEFAULT, size.width, size.height, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
  page->view = std::make_unique<BrowserView>(rules);
  // The view is made after the window so that it has a parent to fill.
  page->view->PlaceInWindow(page->window);
  ShowWindow(page->window, SW_SHOWNORMAL);
  IDispatch* control = nullptr;
  // The out pointer comes back with a reference, which passes to the caller.
  page->view->Browser()->get_Application(&control);
  // The window joins the map only once its view is placed.
  OpenWindows()[page->window] = std::move(page);
  return control;
}

void PageTitleChanged(const BrowserView& view, const std::string& title) {
  if (HWND window = WindowOfView(view)) {
    SetWindowTextW(window, Wide(view.Rules().NewWindowCaption(title)).c_str());
  }
}

bool IsPageWindow(HWND window) { return OpenWindows().count(window) != 0; }

void ClosePageWindow(const BrowserView& view) {
  // The message is posted, not sent, so Destroy runs from the message loop and not inside the
  // control's call.
  if (HWND window = WindowOfView(view)) PostMessageW(window, kDestroyPageWindow, 0, 0);
}

void ClosePageWindowIfBlank(const BrowserView& view) {
  // A download never commits a page, so a window that has shown none opened only for it.
  if (!view.HasCommitted()) ClosePageWindow(view);
}

void CloseNewWindows(const browser::BrowserRules& rules) {
  // Handles are collected first, because Destroy erases from the map that is being walked.
  std::vector<HWND> closing;
  for (const auto& [window, page] : OpenWindows()) {
    if (&page->view->Rules() == &rules) closing.push_back(window);
  }
  for (HWND window : closing) Destroy(window);
}

}  // namespace platform::win32
