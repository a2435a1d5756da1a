/*
 * Binds a status bar from a form's layout to its event box and numbered label panels, scaling
 * their designed sizes to the screen's resolution, and passes double-clicks and right-clicks to
 * the component's handler and popup menu. The panel accessors work on the panels Loaded gathered,
 * so they need Loaded to have run.
 */
#include <cmath>
#include <vector>

#include "platform/Application.h"
#include "platform/ComCtrls.h"
#include "platform/Menus.h"
#include "platform/gtk/FormImpl.h"

namespace platform {

namespace {

// Sizes in the layouts are designed at 96 dpi; the desktop's resolution scales them.
int Scaled(int designed) {
  double dpi = Gdk::Screen::get_default()->get_resolution();
  // A screen that reports no resolution is treated as 96 dpi, leaving sizes as designed.
  if (dpi <= 0) dpi = 96;
  // At 144 dpi, a designed 20 becomes lround(20 * 144 / 96) = 30.
  return static_cast<int>(std::lround(designed * dpi / 96.0));
}

}  // namespace

struct TStatusBar::Impl {
  Gtk::EventBox* bar = nullptr;
  std::vector<Gtk::Label*> panels;
};

TStatusBar::TStatusBar(TForm& owner, std::string name)
    : TComponent(owner, std::move(name)), impl_(std::make_unique<Impl>()) {}

TStatusBar::~TStatusBar() = default;

void TStatusBar::Loaded() {
  impl_->bar = gtk::LayoutObject<Gtk::EventBox>(Owner(), Name());
  // Panels are looked up by the bar's name plus Panel0, Panel1 and so on; the first missing index
  // ends the list.
  for (int index = 0;; ++index) {
    auto* panel = dynamic_cast<Gtk::Label*>(
        Owner().impl().builder->get_object(Name() + "Panel" + std::to_string(index)).get());
    if (!panel) break;
    int width = 0;
    int height = 0;
    panel->get_size_request(width, height);
    // Only the width is scaled; -1 leaves the height to the label.
    panel->set_size_request(Scaled(width), -1);
    impl_->panels.push_back(panel);
  }
  int width = 0;
  int height = 0;
  impl_->bar->get_size_request(width, height);
  impl_->bar->set_size_request(-1, Scaled(height));

  impl_->bar->add_events(Gdk::BUTTON_PRESS_MASK);
  impl_->bar->signal_button_press_event().connect([this](GdkEventButton* event) {
    if (event->type == GDK_2BUTTON_PRESS && event->button == GDK_BUTTON_PRIMARY) {
      if (OnDblClick) RunHandler(OnDblClick);
      return true;
    }
    if (event->type == GDK_BUTTON_PRESS && event->button == GDK_BUTTON_SECONDARY && PopupMenu) {
      PopupMenu->Popup();
      return true;
    }
    return false;
  });
}

int TStatusBar::PanelCount() const { return static_cast<int>(impl_->panels.size()); }

std::string TStatusBar::PanelText(int index) const { return impl_->panels.at(index)->get_text(); }

void TStatusBar::SetPanelText(int index, const std::string& text) {
  impl_->panels.at(index)->set_text(text);
}

int TStatusBar::PanelWidth(int index) const {
  Gtk::Label* panel = impl_->panels.at(index);
  // An unrealized panel has no allocation, so its scaled width request is returned instead.
  if (panel->get_realized()) return panel->get_allocated_width();
  int width = 0;
  int height = 0;
  panel->get_size_request(width, height);
  return width;
}

int TStatusBar::Height() const {
  if (impl_->bar->get_realized()) return impl_->bar->get_allocated_height();
  int width = 0;
  int height = 0;
  impl_->bar->get_size_request(width, height);
  return height;
}

}  // namespace platform
