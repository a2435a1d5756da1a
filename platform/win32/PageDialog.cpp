/*
 * Builds a small modeless box from a page dialog request: the text wrapped to a fixed width, a row
 * of edit fields each with an optional label, an optional check box and up to two buttons, sized
 * to fit and centred over its owner. Proc sends OK, Cancel and Close to Answer, which gathers the
 * field texts and the check state, hides the window, calls the answered callback and then the
 * closed one. Abandon calls answered with an empty answer instead. After either, later answers do
 * nothing.
 */
#include "platform/win32/PageDialog.h"

#include <commctrl.h>

#include "platform/win32/Dpi.h"
#include "platform/win32/MessageLoop.h"
#include "platform/win32/Skin.h"
#include "platform/win32/WideText.h"

namespace platform::win32 {

namespace {

const wchar_t kPageDialogClass[] = L"QuovastaPageDialog";
// Sizes are in units at 96 DPI and pass through Scaled before use.
constexpr int kWidth = 420;
constexpr int kMargin = 12;
constexpr int kRow = 24;
constexpr int kButtonWidth = 80;
// The check box's id stays apart from IDOK (1) and IDCANCEL (2), which Proc treats as answers.
constexpr int kStopId = 3;

}  // namespace

PageDialog::PageDialog(const layer::PageDialog& request, HWND owner, Answered answered,
                       std::function<void(PageDialog*)> closed)
    : answered_(std::move(answered)), closed_(std::move(closed)) {
  // The class is registered once per process by the first dialog.
  static const bool registered = [] {
    WNDCLASSEXW box{};
    box.cbSize = sizeof box;
    box.lpfnWndProc = Proc;
    box.hInstance = GetModuleHandleW(nullptr);
    box.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    box.lpszClassName = kPageDialogClass;
    return RegisterClassExW(&box) != 0;
  }();
  (void)registered;
  // Proc stores this at WM_NCCREATE, so messages during creation already reach the dialog.
  window_ = CreateWindowExW(WS_EX_DLGMODALFRAME, kPageDialogClass, Wide(request.title).c_str(),
                            WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 0, owner, nullptr,
                            GetModuleHandleW(nullptr), this);
  // The owner's DPI when there is one, so the box matches the window it covers.
  const UINT dpi = DpiOf(owner ? owner : window_);
  const int inner = kWidth - 2 * kMargin;
  // The text as tall as it needs at the dialog's width.
  HDC dc = GetDC(window_);
  HGDIOBJ previous = SelectObject(dc, fonts_.Get({"MS Shell Dlg", -12}, dpi));
  RECT textArea = {0, 0, Scaled(inner, dpi), 0};
  const std::wstring text = Wide(request.text);
  // DT_CALCRECT keeps the width and sets the bottom to the height the wrapped text needs.
  DrawTextW(dc, text.c_str(), -1, &textArea, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, previous);
  ReleaseDC(window_, dc);
  int y = Scaled(kMargin, dpi);
  Add(WC_STATICW, request.text, SS_LEFT | SS_NOPREFIX, 0,
      {Scaled(kMargin, dpi), y, textArea.right, textArea.bottom});
  y += textArea.bottom + Scaled(kMargin, dpi);
  for (const layer::PageDialogField& field : request.fields) {
    // The label takes 90 units, so with both margins a labelled field is 420 - 24 - 90 = 306 units
    // wide.
    const int labelWidth = field.label.empty() ? 0 : 90;
    if (!field.label.empty()) {
      Add(WC_STATICW, field.label, SS_LEFT | SS_NOPREFIX, 0,
          {Scaled(kMargin, dpi), y + Scaled(3, dpi), Scaled(labelWidth, dpi),
           Scaled(kRow - 6, dpi)});
    }
    fields_.push_back(
        Add(WC_EDITW, field.text,
            WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | (field.secret ? ES_PASSWORD : 0), 0,
            {Scaled(kMargin + labelWidth, dpi), y, Scaled(inner - labelWidth, dpi),
             Scaled(kRow - 2, dpi)}));
    y += Scaled(kRow + 6, dpi);
  }
  if (!request.stopOffer.empty()) {
    stop_ = Add(WC_BUTTONW, request.stopOffer, BS_AUTOCHECKBOX | WS_TABSTOP, kStopId,
                {Scaled(kMargin, dpi), y, Scaled(inner, dpi), Scaled(kRow, dpi)});
    y += Scaled(kRow + 6, dpi);
  }
  // Enter presses the button that agrees, Esc the one that declines.
  int right = Scaled(kWidth - kMargin, dpi);
  // Buttons go leftwards from the right margin, the declining one first, so with both it sits
  // rightmost: at 96 DPI reject spans 328 to 408 and accept 240 to 320.
  const std::pair<const std::string*, int> buttons[] = {{&request.reject, IDCANCEL},
                                                        {&request.accept, IDOK}};
  std::vector<HWND> made;
  for (const auto& [caption, id] : buttons) {
    if (caption->empty()) continue;
    right -= Scaled(kButtonWidth, dpi);
    made.push_back(Add(WC_BUTTONW, *caption,
                       WS_TABSTOP | (id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), id,
                       {right, y, Scaled(kButtonWidth, dpi), Scaled(kRow + 2, dpi)}));
    right -= Scaled(8, dpi);
  }
  // Tab visits the fields first, then the check box and the buttons from the left.
  for (auto it = made.rbegin(); it != made.rend(); ++it) {
    SetWindowPos(*it, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  y += Scaled(kRow + 2 + kMargin, dpi);
  RECT frame = {0, 0, Scaled(kWidth, dpi), y};
  AdjustWindowRectExForDpi(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME,
                           dpi);
  // Without an owner the box is centred on the primary screen.
  RECT over = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (owner) GetWindowRect(owner, &over);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  SetWindowPos(window_, HWND_TOP, over.left + (over.right - over.left - width) / 2,
               over.top + (over.bottom - over.top - height) / 2, width, height, SWP_SHOWWINDOW);
  UseDialogKeys(window_);
  SetFocus(fields_.empty() ? GetDlgItem(window_, IDOK) : fields_.front());
}

PageDialog::~PageDialog() {
  ForgetDialogKeys(window_);
  // Cleared first so messages sent while the window is destroyed find no dialog.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

// The RECT carries left, top, width and height, not right and bottom.
HWND PageDialog::Add(const wchar_t* windowClass, const std::string& text, DWORD style, int id,
                     RECT bounds) {
  // Edits get the sunken client edge; every other control gets no extended style.
  HWND control = CreateWindowExW(
      lstrcmpW(windowClass, WC_EDITW) == 0 ? WS_EX_CLIENTEDGE : 0, windowClass, Wide(text).c_str(),
      WS_CHILD | WS_VISIBLE | style, bounds.left, bounds.top, bounds.right, bounds.bottom, window_,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT,
               reinterpret_cast<WPARAM>(fonts_.Get({"MS Shell Dlg", -12}, DpiOf(window_))), FALSE);
  return control;
}

LRESULT CALLBACK PageDialog::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    SetWindowLongPtrW(
        window, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  }
  auto* dialog = reinterpret_cast<PageDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (dialog) {
    switch (message) {
      case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
          dialog->Answer(LOWORD(wParam) == IDOK);
        }
        return 0;
      case WM_CLOSE:
        // Closing the window declines.
        dialog->Answer(false);
        return 0;
      case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, FaceBrush());
        return 1;
      }
      case WM_CTLCOLORSTATIC:
      case WM_CTLCOLORBTN:
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(FaceBrush());
      default:
        break;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void PageDialog::Answer(bool accepted) {
  // Only the first answer counts; answered_ is empty after Answer or Abandon.
  if (!answered_) return;
  layer::PageDialogAnswer answer;
  answer.accepted = accepted;
  for (HWND field : fields_) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(field, text.data(), static_cast<int>(text.size()))));
    answer.fields.push_back(Narrow(text));
  }
  answer.stop = stop_ && SendMessageW(stop_, BM_GETCHECK, 0, 0) == BST_CHECKED;
  ShowWindow(window_, SW_HIDE);
  // The callback is moved out before it runs, so an answer arriving during it finds answered_
  // empty.
  Answered answered = std::move(answered_);
  answered_ = nullptr;
  answered(answer);
  // Called last, so nothing touches the dialog after it.
  if (closed_) closed_(this);
}

// Gives the empty answer without reading the fields, hiding the window or calling closed_.
void PageDialog::Abandon() {
  if (!answered_) return;
  Answered answered = std::move(answered_);
  answered_ = nullptr;
  answered(layer::PageDialogAnswer());
}

}  // namespace platform::win32
