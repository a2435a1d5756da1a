/*
 * Builds the GTK widgets for a designed form's edit fields, glyph buttons, status bars and popup
 * menus, and reports clicks, double-clicks and context-menu requests to one callback by control
 * name. Widgets are made with Gtk::manage, so the container they are packed into owns them, while
 * each wrapper keeps only a raw pointer for the form's calls. A popup menu instead owns its
 * Gtk::Menu as a member.
 */
#include "platform/gtk/Controls.h"

#include "platform/gtk/FormWindow.h"
#include "platform/gtk/Resources.h"

namespace platform::gtk {

namespace {

// Maps a glyph to its image resource; glNone, and any glyph not listed, gives nullptr, so the
// button shows text only.
const char* GlyphResource(TGlyph glyph) {
  switch (glyph) {
    case TGlyph::glOK:
      return "icons/ok.png";
    case TGlyph::glIgnore:
      return "icons/ignore.png";
    case TGlyph::glNone:
      break;
  }
  return nullptr;
}

}  // namespace

// The design is unused; the entry starts empty.
EditField::EditField(const TControlDesign&) : entry_(Gtk::manage(new Gtk::Entry())) {}

std::string EditField::Text() const { return entry_->get_text(); }

void EditField::SetText(const std::string& text) { entry_->set_text(text); }

bool EditField::Focused() const { return entry_->has_focus(); }

void EditField::SetFocus() { entry_->grab_focus(); }

Button::Button(const TControlDesign& design, const ControlEvents& events)
    : button_(Gtk::manage(new Gtk::Button(design.Caption))) {
  // Focusable so the form's tab stops can land on it.
  button_->set_can_focus(true);
  button_->get_style_context()->add_class("bitbtn");
  if (const char* glyph = GlyphResource(design.Glyph)) {
    // The program's resources must be registered before the image can be loaded from them.
    EnsureResources();
    button_->set_image(
        *Gtk::manage(new Gtk::Image(Gdk::Pixbuf::create_from_resource(ResourcePath(glyph)))));
    button_->set_always_show_image(true);
  }
  button_->signal_clicked().connect(
      [events, name = design.Name] { events(name, layer::ControlEvent::kClick); });
}

bool Button::Focused() const { return button_->has_focus(); }

StatusBar::StatusBar(const TControlDesign& design, const ControlEvents& events)
    : bar_(Gtk::manage(new Gtk::EventBox())) {
  bar_->get_style_context()->add_class("statusbar");
  // The role and caption let screen readers announce the bar as a status bar.
  bar_->get_accessible()->set_role(Atk::ROLE_STATUSBAR);
  bar_->get_accessible()->set_name(design.Caption);
  // Reachable from the keyboard: Enter does what a double-click does, the menu key or Shift+F10
  // opens its menu.
  bar_->set_can_focus(design.TabOrder >= 0);
  // An EventBox gets key presses only once they are added to its event mask.
  bar_->add_events(Gdk::KEY_PRESS_MASK);
  bar_->signal_key_press_event().connect([events, name = design.Name](GdkEventKey* key) {
    const bool shift = key->state & GDK_SHIFT_MASK;
    // Space also counts, alongside both Enter keys.
    if (key->keyval == GDK_KEY_Return || key->keyval == GDK_KEY_KP_Enter ||
        key->keyval == GDK_KEY_space) {
      events(name, layer::ControlEvent::kDblClick);
      return true;
    }
    if (key->keyval == GDK_KEY_Menu || (shift && key->keyval == GDK_KEY_F10)) {
      events(name, layer::ControlEvent::kContextPopup);
      return true;
    }
    // Other keys propagate, so the window's Tab and F6 handling still sees them.
    return false;
  });
  // Only the height is fixed, scaled from the design; a width of -1 leaves it to the layout.
  bar_->set_size_request(-1, Scaled(design.Bounds.Height));
  auto* row = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 2));
  for (const TStatusPanelDesign& panelDesign : design.Panels) {
    auto* panel = Gtk::manage(new Gtk::Label(panelDesign.Text));
    // Each panel keeps its designed width, scaled, and long text is cut with an ellipsis rather
    // than widening it.
    panel->set_size_request(Scaled(panelDesign.Width), -1);
    panel->set_xalign(0);
    panel->set_single_line_mode(true);
    panel->set_ellipsize(Pango::ELLIPSIZE_END);
    panel->get_style_context()->add_class("panel");
    row->pack_start(*panel, Gtk::PACK_SHRINK);
    panels_.push_back(panel);
  }
  bar_->add(*row);
  bar_->add_events(Gdk::BUTTON_PRESS_MASK);
  bar_->signal_button_press_event().connect([events, name = design.Name](GdkEventButton* event) {
    // GTK sends two ordinary presses before the double-press event; those earlier primary presses
    // fall through unhandled.
    if (event->type == GDK_2BUTTON_PRESS && event->button == GDK_BUTTON_PRIMARY) {
      events(name, layer::ControlEvent::kDblClick);
      return true;
    }
    if (event->type == GDK_BUTTON_PRESS && event->button == GDK_BUTTON_SECONDARY) {
      events(name, layer::ControlEvent::kContextPopup);
      return true;
    }
    return false;
  });
}

void StatusBar::SetPanelText(int index, const std::string& text) {
  // An index outside the panels throws std::out_of_range.
  panels_.at(index)->set_text(text);
}

int StatusBar::PanelWidth(int index) const {
  Gtk::Label* panel = panels_.at(index);
  // The allocated width is meaningful only once realised; before that the designed width set as
  // the size request is returned.
  if (panel->get_realized()) return panel->get_allocated_width();
  int width = 0;
  int height = 0;
  panel->get_size_request(width, height);
  return width;
}

int StatusBar::Height() const {
  // As with PanelWidth: the real height once realised, otherwise the scaled designed height.
  if (bar_->get_realized()) return bar_->get_allocated_height();
  int width = 0;
  int height = 0;
  bar_->get_size_request(width, height);
  return height;
}

PopupMenu::PopupMenu(const TPopupMenuDesign& design, Gtk::Window& owner,
                     const ControlEvents& events) {
  for (const TMenuItemDesign& item : design.Items) {
    // A caption of "-" makes a separator, which has no name and sends no event.
    if (item.Caption == "-") {
      menu_.append(*Gtk::manage(new Gtk::SeparatorMenuItem()));
      continue;
    }
    auto* entry = Gtk::manage(new Gtk::MenuItem(item.Caption));
    entry->signal_activate().connect(
        [events, name = item.Name] { events(name, layer::ControlEvent::kClick); });
    menu_.append(*entry);
  }
  // Items are shown now; a menu popped up later displays only visible items.
  menu_.show_all();
  // Ties the menu to the form's window, so it pops up on that window's screen.
  menu_.attach_to_widget(owner);
}

// With no triggering event it appears at the current pointer position.
void PopupMenu::Popup() { menu_.popup_at_pointer(nullptr); }

}  // namespace platform::gtk
