// A form's window on Win32, realised from the form's design: from the program's dialog template
// of the design's name where it has one, else control by control. The design decides bounds,
// fonts and the tab order either way.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/PlatformLayer.h"
#include "platform/win32/Controls.h"
#include "platform/win32/Fonts.h"

namespace platform::win32 {

class FormWindow : public layer::FormWindow {
 public:
  FormWindow(const TFormDesign& design, layer::FormEvents events);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  std::string Caption() const override;
  TWindowState WindowState() const override;
  TRect BoundsRect() const override;
  bool Visible() const override;
  void Show() override;
  void Hide() override;
  void SetBounds(const TRect& bounds) override;
  void SetWindowState(TWindowState state) override;
  void RunModal() override;
  void EndModal() override;

  layer::EditControl& Edit(const std::string& name) override;
  layer::ButtonControl& Button(const std::string& name) override;
  layer::StatusBarControl& StatusBar(const std::string& name) override;
  layer::PopupMenuControl& PopupMenu(const std::string& name) override;

  HWND Handle() const { return window_; }
  // The window of the control of that name.
  HWND ControlHandle(const std::string& name) const;

 private:
  static LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void Bind(HWND window);
  void MakeControls();
  void TakeTemplateControls();
  void AddControl(const TControlDesign& control, HWND handle);
  void Place();
  void ApplyFonts();
  void Layout();
  void LayoutChildren(const std::string& parent, const RECT& area);
  void FollowTabOrder();
  void ReportVisibility();
  void Report(HWND control, layer::ControlEvent event);
  void EnableOtherWindows();

  const TFormDesign& design_;
  layer::FormEvents events_;
  HWND window_ = nullptr;
  bool fromTemplate_ = false;
  bool mainForm_ = false;  // owned by the application's window, whose button it has
  UINT dpi_ = 96;
  FontCache fonts_;
  std::map<std::string, HWND> handles_;
  std::map<HWND, const TControlDesign*> designs_;
  std::map<std::string, std::unique_ptr<EditField>> edits_;
  std::map<std::string, std::unique_ptr<win32::Button>> buttons_;
  std::map<std::string, std::unique_ptr<win32::StatusBar>> statusBars_;
  std::map<std::string, std::unique_ptr<win32::PopupMenu>> menus_;
  bool shownBefore_ = false;
  bool reportedVisible_ = false;
  HWND focus_ = nullptr;  // where the focus was when the window was last deactivated
  bool modal_ = false;
  std::vector<HWND> disabled_;  // the windows a modal showing disabled
};

// The window of a created form, and of one of its controls.
HWND WindowOf(const TForm& form);
HWND ControlOf(const TForm& form, const std::string& control);

// The window that new boxes belong to: the program's active one on the screen, else the main
// form's.
HWND OwnerWindow();

}  // namespace platform::win32
