// The status bar: a row of fixed-width text panels along the bottom of a form.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Forms.h"

namespace platform {

class TPopupMenu;

class TStatusBar : public TComponent {
 public:
  TStatusBar(TForm& owner, std::string name);
  ~TStatusBar() override;

  int PanelCount() const;
  std::string PanelText(int index) const;
  void SetPanelText(int index, const std::string& text);
  // Width in pixels as laid out now (designed at 96 dpi, scaled with the desktop's).
  int PanelWidth(int index) const;
  int Height() const;

  std::function<void()> OnDblClick;
  // Shown on a right click when set.
  TPopupMenu* PopupMenu = nullptr;

  struct Impl;
  Impl& impl() { return *impl_; }

 protected:
  void Loaded() override;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
