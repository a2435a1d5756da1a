#include "platform/win32/ApplicationWindow.h"

#include <algorithm>
#include <vector>

#include "platform/PlatformLayer.h"
#include "platform/win32/WideText.h"

namespace platform::win32 {

namespace {

const wchar_t kApplicationClass[] = L"QuovastaApplication";

struct ApplicationState {
  HWND window = nullptr;
  HWND mainForm = nullptr;
  bool minimised = false;
  // What the minimised application hid, the top of the order first, and the one to activate
  // when it comes back.
  std::vector<HWND> hidden;
  HWND active = nullptr;
};

ApplicationState& TheApplication() {
  static ApplicationState application;
  return application;
}

// A shortcut set to run minimised asks for it in the start-up information.
bool StartedMinimised() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  if (!(startup.dwFlags & STARTF_USESHOWWINDOW)) return false;
  switch (startup.wShowWindow) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      return true;
    default:
      return false;
  }
}

bool OwnedByApplication(HWND window) {
  for (HWND owner = GetWindow(window, GW_OWNER); owner; owner = GetWindow(owner, GW_OWNER)) {
    if (owner == TheApplication().window) return true;
  }
  return false;
}

void HideWindows() {
  ApplicationState& application = TheApplication();
  if (application.minimised) return;
  application.minimised = true;
  HWND active = GetActiveWindow();
  application.active = active && OwnedByApplication(active) ? active : application.mainForm;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM) {
        if (IsWindowVisible(window) && OwnedByApplication(window)) {
          TheApplication().hidden.push_back(window);
        }
        return TRUE;
      },
      0);
  // All are counted as hidden with the application before the first goes.
  for (HWND window : application.hidden) ShowWindow(window, SW_HIDE);
}

void ShowWindows() {
  ApplicationState& application = TheApplication();
  if (!application.minimised) return;
  application.minimised = false;
  const std::vector<HWND> hidden = std::move(application.hidden);
  application.hidden.clear();
  // The bottom one first, so that they come back in their order.
  for (auto window = hidden.rbegin(); window != hidden.rend(); ++window) {
    if (IsWindow(*window)) ShowWindow(*window, SW_SHOWNA);
  }
  if (application.active && IsWindowVisible(application.active)) {
    SetForegroundWindow(application.active);
  }
}

// The user activates the button: the program's window that was active last takes over.
void ActivateProgram() {
  ApplicationState& application = TheApplication();
  HWND target = GetLastActivePopup(application.window);
  if (target == application.window || !IsWindowVisible(target)) target = application.mainForm;
  if (target && IsWindowVisible(target)) SetForegroundWindow(target);
}

LRESULT CALLBACK ApplicationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SYSCOMMAND:
      // The windows go before their owner is minimised, which would hide them behind our back.
      if ((wParam & 0xFFF0) != SC_MINIMIZE) break;
      MinimiseApplication();
      return 0;
    case WM_SIZE:
      // However the button was minimised or restored.
      if (wParam == SIZE_MINIMIZED) {
        HideWindows();
      } else {
        ShowWindows();
      }
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) ActivateProgram();
      return 0;
    case WM_CLOSE: {
      // Closed from the taskbar, the main form is asked, as its close box asks it; while a modal
      // window holds the main form up, that window comes forward instead.
      HWND mainForm = TheApplication().mainForm;
      if (!mainForm) return 0;
      if (IsWindowEnabled(mainForm)) {
        PostMessageW(mainForm, WM_CLOSE, 0, 0);
      } else {
        RestoreApplication();
        ActivateProgram();
      }
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HWND ApplicationWindow() {
  ApplicationState& application = TheApplication();
  if (application.window) return application.window;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW button{};
  button.cbSize = sizeof button;
  button.lpfnWndProc = ApplicationProc;
  button.hInstance = instance;
  button.hIcon = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_SHARED | LR_DEFAULTSIZE));
  button.lpszClassName = kApplicationClass;
  RegisterClassExW(&button);
  // In the middle of the screen, where the system lets a restored window grow from.
  application.window =
      CreateWindowExW(WS_EX_APPWINDOW, kApplicationClass, L"",
                      WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, GetSystemMetrics(SM_CXSCREEN) / 2,
                      GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr, instance, nullptr);
  return application.window;
}

bool ShowApplicationButton(HWND mainForm) {
  ApplicationState& application = TheApplication();
  application.mainForm = mainForm;
  if (!StartedMinimised()) {
    ShowWindow(ApplicationWindow(), SW_SHOWNOACTIVATE);
    return true;
  }
  application.minimised = true;
  application.hidden = {mainForm};
  application.active = mainForm;
  ShowWindow(ApplicationWindow(), SW_SHOWMINNOACTIVE);
  return false;
}

void MinimiseApplication() {
  HideWindows();
  ShowWindow(ApplicationWindow(), SW_MINIMIZE);
}

void RestoreApplication() {
  if (IsIconic(ApplicationWindow())) ShowWindow(ApplicationWindow(), SW_RESTORE);
}

bool IsApplicationWindow(HWND window) { return window && window == TheApplication().window; }

bool HiddenWithApplication(HWND window) {
  const auto& hidden = TheApplication().hidden;
  return std::find(hidden.begin(), hidden.end(), window) != hidden.end();
}

void ForgetHiddenWindow(HWND window) {
  auto& hidden = TheApplication().hidden;
  hidden.erase(std::remove(hidden.begin(), hidden.end(), window), hidden.end());
}

}  // namespace platform::win32

namespace platform::layer {

void SetApplicationTitle(const std::string& title) {
  SetWindowTextW(win32::ApplicationWindow(), win32::Wide(title).c_str());
}

}  // namespace platform::layer
