/*
 * Registers two window classes, a panel and an area, and wraps the standard edit, button, status
 * bar and popup menu behind the layer's control interfaces. A panel fills itself with the skin's
 * face, draws the bevel edges that SetPanelBevels stores in its user data, forwards notifications
 * and colour requests to its parent, and keeps a font handle as a window property. An area sizes
 * and focuses its child. RegisterControlClasses must run before any panel or area is created.
 * Button builds an image list from a bitmap strip, the status bar scales its designed part widths
 * by dpi, and the popup menu maps command ids back to item names.
 */
#include "platform/win32/Controls.h"

#include <commctrl.h>

#include <cstring>

#include "platform/win32/Dpi.h"
#include "platform/win32/Skin.h"
#include "platform/win32/WideText.h"

namespace platform::win32 {

const wchar_t kPanelClass[] = L"QuovastaPanel";
const wchar_t kAreaClass[] = L"QuovastaArea";

namespace {

// Gives DrawEdge's inner or outer flag for a bevel, or 0 for bvNone. A lowered inner and raised
// outer bevel combine to BDR_SUNKENINNER | BDR_RAISEDOUTER; two bvNone give 0, and the panel then
// draws no edge.
UINT EdgeOf(TBevel bevel, bool inner) {
  switch (bevel) {
    case TBevel::bvRaised:
      return inner ? BDR_RAISEDINNER : BDR_RAISEDOUTER;
    case TBevel::bvLowered:
      return inner ? BDR_SUNKENINNER : BDR_SUNKENOUTER;
    case TBevel::bvNone:
      break;
  }
  return 0;
}

// A panel paints the skin's face within its bevels, and passes its controls' notifications on
// to its form, as if they were the form's own.
LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
      // The parent's answer, such as a brush for a WM_CTLCOLOR message, is returned unchanged; a
      // parent that is itself a panel passes it on again.
      return SendMessageW(GetParent(panel), message, wParam, lParam);
    // A panel keeps the font of its form, as other controls do.
    case WM_SETFONT:
      // Only the handle is stored, and WM_NCDESTROY removes the property without deleting the
      // font.
      SetPropW(panel, L"QuovastaFont", reinterpret_cast<HANDLE>(wParam));
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(GetPropW(panel, L"QuovastaFont"));
    case WM_NCDESTROY:
      RemovePropW(panel, L"QuovastaFont");
      // Falls through to DefWindowProcW so that the default handling of WM_NCDESTROY still runs.
      break;
    case WM_ERASEBKGND:
      // WM_PAINT fills the whole client area, so erasing it first would paint it twice.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(panel, &paint);
      RECT area;
      GetClientRect(panel, &area);
      FillRect(dc, &area, FaceBrush());
      // These are the edges SetPanelBevels stored, or 0 for a panel that never had them set.
      const auto edges = static_cast<UINT>(GetWindowLongPtrW(panel, GWLP_USERDATA));
      if (edges) DrawEdge(dc, &area, edges, BF_RECT);
      EndPaint(panel, &paint);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(panel, message, wParam, lParam);
}

// An area holds one window, which fills it and takes the focus given to it.
LRESULT CALLBACK AreaProc(HWND area, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (HWND child = GetWindow(area, GW_CHILD)) {
        MoveWindow(child, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      }
      return 0;
    case WM_SETFOCUS:
      // Passing the focus on lets focus given to the area land in the window it holds.
      if (HWND child = GetWindow(area, GW_CHILD)) SetFocus(child);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(area, message, wParam, lParam);
}

HIMAGELIST GlyphImages(TGlyph glyph) {
  // Any glyph other than glOK loads the ignore strip; Button never asks for glNone.
  const wchar_t* name = glyph == TGlyph::glOK ? L"OK_GLYPH" : L"IGNORE_GLYPH";
  auto* strip = static_cast<HBITMAP>(
      LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!strip) return nullptr;
  BITMAP source{};
  GetObjectW(strip, sizeof source, &source);
  // The strip holds the glyph and its disabled look; a button takes one image for each of its
  // six states: normal, hot, pressed, disabled, default, stylus-hot. They are laid out here
  // rather than copied inside the image list, whose copies lose the glyph's transparency.
  constexpr int kImageOfState[] = {0, 0, 0, 1, 0, 0};
  constexpr int kStates = sizeof kImageOfState / sizeof kImageOfState[0];
  // The strip's images are squares laid side by side, with their side equal to its height. For a
  // 16-pixel strip each image row is 64 bytes. State 3 copies bytes 64 to 127 of each source row,
  // which is the disabled look, into bytes 192 to 255 of a 384-byte destination row.
  const int side = source.bmHeight;
  BITMAPINFO layout{};
  layout.bmiHeader.biSize = sizeof layout.bmiHeader;
  layout.bmiHeader.biWidth = side * kStates;
  layout.bmiHeader.biHeight = side;
  layout.bmiHeader.biPlanes = 1;
  layout.bmiHeader.biBitCount = 32;
  layout.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP states = CreateDIBSection(nullptr, &layout, DIB_RGB_COLORS, &bits, nullptr, 0);
  // The copy needs a 32-bit source whose bits can be read; otherwise both bitmaps are freed and
  // the button stays without an image.
  if (!states || source.bmBitsPixel != 32 || !source.bmBits) {
    if (states) DeleteObject(states);
    DeleteObject(strip);
    return nullptr;
  }
  const std::size_t rowOfImage = static_cast<std::size_t>(side) * 4;
  for (int row = 0; row < side; ++row) {
    // Source rows step by bmWidthBytes. Destination rows are packed at kStates images per row,
    // since 32-bit rows need no padding. Rows are copied in order, so both keep the same row
    // order.
    const auto* from = static_cast<const unsigned char*>(source.bmBits) + row * source.bmWidthBytes;
    auto* to = static_cast<unsigned char*>(bits) + row * rowOfImage * kStates;
    for (int state = 0; state < kStates; ++state) {
      std::memcpy(to + state * rowOfImage, from + kImageOfState[state] * rowOfImage, rowOfImage);
    }
  }
  DeleteObject(strip);
  // ImageList_Add cuts the wide bitmap into six side-by-side squares and keeps its own copy, so
  // the layout bitmap can be deleted at once.
  HIMAGELIST images = ImageList_Create(side, side, ILC_COLOR32, kStates, 0);
  ImageList_Add(images, states, nullptr);
  DeleteObject(states);
  return images;
}

}  // namespace

void RegisterControlClasses() {
  WNDCLASSEXW panel{};
  panel.cbSize = sizeof panel;
  panel.lpfnWndProc = PanelProc;
  panel.hInstance = GetModuleHandleW(nullptr);
  panel.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  panel.lpszClassName = kPanelClass;
  RegisterClassExW(&panel);
  // A copy of the panel's class, with only the procedure and the name changed.
  WNDCLASSEXW area = panel;
  area.lpfnWndProc = AreaProc;
  area.lpszClassName = kAreaClass;
  RegisterClassExW(&area);
}

void SetPanelBevels(HWND panel, const TControlDesign& design) {
  SetWindowLongPtrW(panel, GWLP_USERDATA,
                    EdgeOf(design.BevelInner, true) | EdgeOf(design.BevelOuter, false));
}

EditField::EditField(HWND edit) : edit_(edit) {
  // No limit on the length of the text.
  SendMessageW(edit_, EM_SETLIMITTEXT, 0, 0);
}

std::string EditField::Text() const {
  // One more character than the length, for the terminating null that GetWindowTextW writes. The
  // result is then cut to the count copied: for "abc", the buffer is 4 and the text becomes 3
  // characters.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit_)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(edit_, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

void EditField::SetText(const std::string& text) { SetWindowTextW(edit_, Wide(text).c_str()); }

bool EditField::Focused() const { return GetFocus() == edit_; }

void EditField::SetFocus() { ::SetFocus(edit_); }

Button::Button(HWND button, TGlyph glyph) : button_(button) {
  if (glyph == TGlyph::glNone) return;
  glyph_ = GlyphImages(glyph);
  // If the strip could not be loaded, the button is left plain.
  if (!glyph_) return;
  // The margin puts 4 pixels to the left of the image.
  BUTTON_IMAGELIST images{glyph_, {4, 0, 0, 0}, BUTTON_IMAGELIST_ALIGN_LEFT};
  SendMessageW(button_, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&images));
}

Button::~Button() {
  if (glyph_) ImageList_Destroy(glyph_);
}

bool Button::Focused() const { return GetFocus() == button_; }

StatusBar::StatusBar(HWND bar, const TControlDesign& design) : bar_(bar) {
  // Widths are kept in designed units so that Layout can rescale them at each dpi.
  for (const TStatusPanelDesign& panel : design.Panels) widths_.push_back(panel.Width);
  Layout(DpiOf(bar_));
  for (std::size_t i = 0; i < design.Panels.size(); ++i) {
    SetPanelText(static_cast<int>(i), design.Panels[i].Text);
  }
}

void StatusBar::Layout(UINT dpi) {
  std::vector<int> edges;
  int right = 0;
  // Parts are given by their right edges, added up: widths 100 and 200 at 144 dpi give edges 150
  // and 450.
  for (const int width : widths_) edges.push_back(right += Scaled(width, dpi));
  SendMessageW(bar_, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

void StatusBar::SetPanelText(int index, const std::string& text) {
  SendMessageW(bar_, SB_SETTEXTW, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(Wide(text).c_str()));
}

int StatusBar::PanelWidth(int index) const {
  std::vector<int> edges(widths_.size());
  SendMessageW(bar_, SB_GETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
  const auto at = static_cast<std::size_t>(index);
  // The width is the edge minus the previous edge. An index out of range throws std::out_of_range
  // from at.
  return edges.at(at) - (at ? edges[at - 1] : 0);
}

int StatusBar::Height() const {
  RECT bounds;
  GetWindowRect(bar_, &bounds);
  return bounds.bottom - bounds.top;
}

PopupMenu::PopupMenu(const TPopupMenuDesign& design, HWND owner,
                     std::function<void(const std::string& item)> clicked)
    : menu_(CreatePopupMenu()), owner_(owner), clicked_(std::move(clicked)) {
  for (const TMenuItemDesign& item : design.Items) {
    items_.push_back(item.Name);
    // A separator still takes a place in items_, so ids stay as index plus 1. For items A, -, B, A
    // gets id 1 and B gets id 3.
    if (item.Caption == "-") {
      AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr);
    } else {
      // Item ids count from 1: 0 is what a dismissed menu returns.
      AppendMenuW(menu_, MF_STRING, items_.size(), Wide(item.Caption).c_str());
    }
  }
}

PopupMenu::~PopupMenu() { DestroyMenu(menu_); }

void PopupMenu::Popup() {
  POINT at;
  GetCursorPos(&at);
  // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND, and it returns 0 when the
  // menu is dismissed.
  const auto chosen = static_cast<std::size_t>(TrackPopupMenuEx(
      menu_, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, owner_, nullptr));
  // 0 and ids out of range call nothing.
  if (chosen > 0 && chosen <= items_.size()) clicked_(items_[chosen - 1]);
}

}  // namespace platform::win32
