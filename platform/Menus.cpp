#include "platform/Menus.h"

#include "platform/Application.h"
#include "platform/PlatformLayer.h"

namespace platform {

TMenuItem::TMenuItem(TForm& owner, std::string name) : TComponent(owner, std::move(name)) {}

// The window realises its items with their menu; an item the design lacks is a fault.
void TMenuItem::Loaded() { MenuItemDesign(Owner().Design(), Name()); }

std::string TMenuItem::Caption() const { return MenuItemDesign(Owner().Design(), Name()).Caption; }

void TMenuItem::Click() {
  if (OnClick) RunHandler(OnClick);
}

TPopupMenu::TPopupMenu(TForm& owner, std::string name) : TComponent(owner, std::move(name)) {}

void TPopupMenu::Loaded() { control_ = &Owner().Window().PopupMenu(Name()); }

void TPopupMenu::Popup() { control_->Popup(); }

}  // namespace platform
