/*
 * Binds menu components to objects of their owner form's UI file. Loaded, called from
 * TForm::Create, looks each one up by the component's name; items route activation through Click
 * to OnClick, and popup menus attach to the form's window and open at the pointer. Before Loaded,
 * Caption returns an empty string and Popup cannot be used.
 */
#include "platform/Menus.h"

#include "platform/Application.h"
#include "platform/gtk/FormImpl.h"

namespace platform {

struct TMenuItem::Impl {
  Gtk::MenuItem* item = nullptr;
};

TMenuItem::TMenuItem(TForm& owner, std::string name)
    : TComponent(owner, std::move(name)), impl_(std::make_unique<Impl>()) {}

TMenuItem::~TMenuItem() = default;

void TMenuItem::Loaded() {
  impl_->item = gtk::LayoutObject<Gtk::MenuItem>(Owner(), Name());
  // Activation goes through Click, so code calling Click directly runs the same handler.
  impl_->item->signal_activate().connect([this] { Click(); });
}

std::string TMenuItem::Caption() const { return impl_->item ? impl_->item->get_label() : ""; }

void TMenuItem::Click() {
  if (OnClick) RunHandler(OnClick);
}

struct TPopupMenu::Impl {
  Gtk::Menu* menu = nullptr;
};

TPopupMenu::TPopupMenu(TForm& owner, std::string name)
    : TComponent(owner, std::move(name)), impl_(std::make_unique<Impl>()) {}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Loaded() {
  impl_->menu = gtk::LayoutObject<Gtk::Menu>(Owner(), Name());
  // Attaching links the menu to the form's window as its attach widget.
  impl_->menu->attach_to_widget(*Owner().impl().window);
}

// With no trigger event GTK uses the current event for placement.
void TPopupMenu::Popup() { impl_->menu->popup_at_pointer(nullptr); }

}  // namespace platform
