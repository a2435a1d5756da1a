// The controls of a designed form on Win32: each wraps the window the form made for it and
// answers the form's calls. The form owns their windows.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/FormDesign.h"
#include "platform/PlatformLayer.h"

namespace platform::win32 {

// Window classes of the layer's own: a bevelled panel that holds controls, and an area that a
// component fills with a window of its own (the browser's).
extern const wchar_t kPanelClass[];
extern const wchar_t kAreaClass[];
void RegisterControlClasses();
// How a panel draws its bevels.
void SetPanelBevels(HWND panel, const TControlDesign& design);

class EditField : public layer::EditControl {
 public:
  explicit EditField(HWND edit);
  std::string Text() const override;
  void SetText(const std::string& text) override;
  bool Focused() const override;
  void SetFocus() override;

 private:
  HWND edit_;
};

class Button : public layer::ButtonControl {
 public:
  Button(HWND button, TGlyph glyph);
  ~Button() override;
  Button(const Button&) = delete;
  Button& operator=(const Button&) = delete;
  bool Focused() const override;

 private:
  HWND button_;
  HIMAGELIST glyph_ = nullptr;
};

class StatusBar : public layer::StatusBarControl {
 public:
  StatusBar(HWND bar, const TControlDesign& design);
  void SetPanelText(int index, const std::string& text) override;
  int PanelWidth(int index) const override;
  int Height() const override;
  // Lays the panels out at the window's resolution.
  void Layout(UINT dpi);

 private:
  HWND bar_;
  std::vector<int> widths_;
};

class PopupMenu : public layer::PopupMenuControl {
 public:
  // `clicked` gets the name of the item chosen.
  PopupMenu(const TPopupMenuDesign& design, HWND owner,
            std::function<void(const std::string& item)> clicked);
  ~PopupMenu() override;
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;
  void Popup() override;

 private:
  HMENU menu_;
  HWND owner_;
  std::vector<std::string> items_;
  std::function<void(const std::string&)> clicked_;
};

}  // namespace platform::win32
