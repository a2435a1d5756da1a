// The status bar: a row of fixed-width text panels along the bottom of a form.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Forms.h"

namespace platform {

namespace layer {
class StatusBarControl;
}

class TPopupMenu;

class TStatusBar : public TComponent {
 public:
  TStatusBar(TForm& owner, std::string name);

  int PanelCount() const;
  std::string PanelText(int index) const;
  void SetPanelText(int index, const std::string& text);
  // Width in pixels as laid out now (designed at 96 dpi, scaled with the desktop's).
  int PanelWidth(int index) const;
  int Height() const;

  std::function<void()> OnDblClick;
  // Shown on a right click when set.
  TPopupMenu* PopupMenu = nullptr;

 protected:
  void Loaded() override;
  void DblClick() override;
  void ContextPopup() override;

 private:
  layer::StatusBarControl* control_ = nullptr;
  std::vector<std::string> texts_;
};

}  // namespace platform
