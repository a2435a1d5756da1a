/*
 * Binds the status bar to the window's status bar of the same name once the form is realised, and
 * keeps its own copy of each panel's text from the design. SetPanelText changes the copy first, so
 * an index out of range throws std::out_of_range from at() before the control is touched.
 */
#include "platform/ComCtrls.h"

#include "platform/Application.h"
#include "platform/Menus.h"
#include "platform/PlatformLayer.h"

namespace platform {

TStatusBar::TStatusBar(TForm& owner, std::string name) : TComponent(owner, std::move(name)) {}

void TStatusBar::Loaded() {
  control_ = &Owner().Window().StatusBar(Name());
  for (const TStatusPanelDesign& panel : ControlDesign(Owner().Design(), Name()).Panels) {
    texts_.push_back(panel.Text);
  }
}

int TStatusBar::PanelCount() const { return static_cast<int>(texts_.size()); }

std::string TStatusBar::PanelText(int index) const { return texts_.at(index); }

void TStatusBar::SetPanelText(int index, const std::string& text) {
  texts_.at(index) = text;
  control_->SetPanelText(index, text);
}

int TStatusBar::PanelWidth(int index) const { return control_->PanelWidth(index); }

int TStatusBar::Height() const { return control_->Height(); }

void TStatusBar::DblClick() {
  if (OnDblClick) RunHandler(OnDblClick);
}

void TStatusBar::ContextPopup() {
  if (PopupMenu) PopupMenu->Popup();
}

}  // namespace platform
