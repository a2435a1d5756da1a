/*
 * Turns a form design into a GTK window. The constructor styles the window, builds one widget per
 * control, links labels to their fields, and lays out the top level and then each panel. It then
 * adds popup menus and sets up the tab order. The window is never destroyed by its close box:
 * delete-event only reports closeRequested. Hiding remembers the position for the next Show and
 * ends a running modal loop. Controls the form can call are kept by name in controls_, and every
 * designed control's widget is kept by name in widgets_.
 */
#include "platform/gtk/FormWindow.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/Application.h"
#include "platform/gtk/Controls.h"
#include "platform/gtk/FormStyle.h"

namespace platform::gtk {

namespace {

// Adds one CSS class per raised or lowered bevel; bvNone adds none.
void AddBevelClasses(Gtk::Widget& widget, const TControlDesign& design) {
  auto style = widget.get_style_context();
  if (design.BevelOuter == TBevel::bvLowered) style->add_class("bevel-outer-lowered");
  if (design.BevelOuter == TBevel::bvRaised) style->add_class("bevel-outer-raised");
  if (design.BevelInner == TBevel::bvLowered) style->add_class("bevel-inner-lowered");
  if (design.BevelInner == TBevel::bvRaised) style->add_class("bevel-inner-raised");
}

// "公司名称：" names the field "公司名称".
std::string WithoutColon(std::string caption) {
  // The full-width colon is tried before the ASCII one, so "名称:：" loses both and becomes "名称".
  for (const std::string colon : {"：", ":"}) {
    if (caption.size() >= colon.size() &&
        caption.compare(caption.size() - colon.size(), colon.size(), colon) == 0) {
      caption.erase(caption.size() - colon.size());
    }
  }
  return caption;
}

}  // namespace

// Converts a 96-dpi design measure to screen pixels: 100 at 144 dpi gives lround(150.0) = 150. An
// unset resolution, reported as not positive, counts as 96.
int Scaled(int designed) {
  double dpi = Gdk::Screen::get_default()->get_resolution();
  if (dpi <= 0) dpi = 96;
  return static_cast<int>(std::lround(designed * dpi / 96.0));
}

FormWindow::FormWindow(const TFormDesign& design, layer::FormEvents events)
    : events_(std::move(events)) {
  // Installs the form's style rules once per form name, screen-wide.
  StyleForm(design);
  // The window's name matches the "#" selectors in the form's stylesheet.
  window_.set_name(design.Name);
  window_.set_title(design.Caption);
  window_.get_style_context()->add_class("form");
  // MinHeight is applied only together with a positive MinWidth.
  if (design.MinWidth > 0)
    window_.set_size_request(Scaled(design.MinWidth), Scaled(design.MinHeight));
  // The window manager's frame lies outside a GTK window, so a designed outer size is its size.
  const bool outer = design.Width > 0;
  // For example, Width 0 with ClientWidth 400 and ClientHeight 300 gives a default size of
  // Scaled(400) by Scaled(300).
  const int width = outer ? design.Width : design.ClientWidth;
  const int height = outer ? design.Height : design.ClientHeight;
  if (width > 0) window_.set_default_size(Scaled(width), Scaled(height));
  // An explicit move would win over centring, so the designed place is used only on its own.
  if (design.Position == TPosition::poDesktopCenter) {
    window_.set_position(Gtk::WIN_POS_CENTER);
  } else if (width > 0) {
    // The designed Left and Top are used only when the design also gives a size.
    window_.move(design.Left, design.Top);
  }
  if (design.WindowState == TWindowState::wsMaximized) window_.maximize();

  // The handler checks events_.control on each call, so it may stay empty.
  const ControlEvents controlEvents = [this](const std::string& name, layer::ControlEvent event) {
    if (events_.control) events_.control(name, event);
  };
  // Each control's widget first, then each container with its children in designed order.
  for (const TControlDesign& control : design.Controls) {
    Gtk::Widget* widget = nullptr;
    switch (control.Kind) {
      case TControlKind::ckBrowser: {
        // An empty expanding box; a browser view packs itself into it later through PlaceIn.
        auto* area = Gtk::manage(new Gtk::Box());
        area->set_hexpand(true);
        area->set_vexpand(true);
        area->get_style_context()->add_class("browser-frame");
        widget = area;
        break;
      }
      case TControlKind::ckStatusBar: {
        auto bar = std::make_unique<gtk::StatusBar>(control, controlEvents);
        widget = &bar->Widget();
        // The wrapper is kept by name so Edit, Button and StatusBar can find it; the widget itself
        // belongs to its container once packed.
        controls_[control.Name] = std::move(bar);
        break;
      }
      case TControlKind::ckPanel: {
        auto* panel = Gtk::manage(new Gtk::Frame());
        panel->set_shadow_type(Gtk::SHADOW_NONE);
        AddBevelClasses(*panel, control);
        widget = panel;
        break;
      }
      case TControlKind::ckLabel: {
        auto* label = Gtk::manage(new Gtk::Label(control.Caption));
        label->set_xalign(0);
        widget = label;
        break;
      }
      case TControlKind::ckEdit: {
        auto edit = std::make_unique<gtk::EditField>(control);
        widget = &edit->Widget();
        controls_[control.Name] = std::move(edit);
        break;
      }
      case TControlKind::ckBitBtn: {
        auto button = std::make_unique<gtk::Button>(control, controlEvents);
        widget = &button->Widget();
        controls_[control.Name] = std::move(button);
        break;
      }
    }
    widget->set_name(control.Name);
    // Every designed control, of any kind, is findable by name through Widget.
    widgets_[control.Name] = widget;
  }
  // A label names its field: for screen readers, and its click puts the focus there.
  for (const TControlDesign& control : design.Controls) {
    if (control.FocusControl.empty()) continue;
    // A control naming a FocusControl is taken to be a label.
    auto* label = static_cast<Gtk::Label*>(widgets_[control.Name]);
    // Throws logic_error when the named field is not among the controls.
    Gtk::Widget& field = Widget(control.FocusControl);
    label->set_mnemonic_widget(field);
    // The field's accessible name is the label's caption without a trailing colon.
    field.get_accessible()->set_name(WithoutColon(control.Caption));
  }
  // Controls with an empty Parent make up the window's top-level layout.
  window_.add(*Layout(design, ""));
  for (const TControlDesign& control : design.Controls) {
    if (control.Kind == TControlKind::ckPanel) {
      // Each panel is filled with the layout of the controls whose Parent is that panel.
      static_cast<Gtk::Frame*>(widgets_[control.Name])->add(*Layout(design, control.Name));
    }
  }
  for (const TPopupMenuDesign& menu : design.PopupMenus) {
    // Popup menus are reachable through PopupMenu but not through Widget, since they are not put
    // in widgets_.
    controls_[menu.Name] = std::make_unique<gtk::PopupMenu>(menu, window_, controlEvents);
  }
  // Shows every widget built so far while leaving the window itself hidden until Show.
  window_.show_all_children();
  FollowTabOrder(design);

  connections_.push_back(window_.signal_delete_event().connect([this](GdkEventAny*) {
    if (events_.closeRequested) events_.closeRequested();
    // Returning true keeps GTK from destroying the window; whether it hides is left to
    // closeRequested.
    return true;
  }));
  connections_.push_back(window_.signal_show().connect([this] {
    if (events_.shown) events_.shown();
  }));
  connections_.push_back(window_.signal_hide().connect([this] {
    // The position is saved for the next Show, and quitting the loop lets RunModal return whenever
    // the window hides.
    window_.get_position(lastLeft_, lastTop_);
    hasLastPosition_ = true;
    if (modalLoop_) modalLoop_->quit();
    if (events_.hidden) events_.hidden();
  }));
}

FormWindow::~FormWindow() {
  for (auto& connection : connections_) connection.disconnect();
  // A RunModal still running returns once its window is destroyed.
  if (modalLoop_) modalLoop_->quit();
}

Gtk::Widget* FormWindow::Layout(const TFormDesign& design, const std::string& parent) {
  // A parent with any aligned child is laid out as a column, and every other child under it must
  // be aligned too, or logic_error is thrown.
  bool aligned = false;
  for (const TControlDesign& control : design.Controls) {
    if (control.Parent == parent && control.Align != TAlign::alNone) aligned = true;
  }
  if (aligned) {
    auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
    for (const TControlDesign& control : design.Controls) {
      if (control.Parent != parent) continue;
      Gtk::Widget* widget = widgets_[control.Name];
      switch (control.Align) {
        case TAlign::alClient:
          // An alClient child fills the spare room. alBottom children are packed from the end, so
          // the first listed sits lowest.
          column->pack_start(*widget, Gtk::PACK_EXPAND_WIDGET);
          break;
        case TAlign::alBottom:
          column->pack_end(*widget, Gtk::PACK_SHRINK);
          break;
        case TAlign::alNone:
          throw std::logic_error("form " + design.Name + " mixes aligned and placed controls");
      }
    }
    return column;
  }
  // Otherwise each child is placed at its scaled designed position and size.
  auto* area = Gtk::manage(new Gtk::Fixed());
  for (const TControlDesign& control : design.Controls) {
    if (control.Parent != parent) continue;
    Gtk::Widget* widget = widgets_[control.Name];
    // A label is as tall as its text.
    const bool label = control.Kind == TControlKind::ckLabel;
    widget->set_size_request(Scaled(control.Bounds.Width),
                             label ? -1 : Scaled(control.Bounds.Height));
    widget->get_style_context()->add_class("placed");
    area->put(*widget, Scaled(control.Bounds.Left), Scaled(control.Bounds.Top));
  }
  return area;
}

void FormWindow::FollowTabOrder(const TFormDesign& design) {
  // Stops follow the order TabOrder gives for the design.
  for (const std::string& name : TabOrder(design)) tabStops_.push_back(widgets_[name]);
  // The first stop that takes the focus has it when the window is first activated.
  for (Gtk::Widget* stop : tabStops_) {
    if (stop->get_can_focus()) {
      // set_focus on a window not yet shown picks the widget focused on first activation.
      window_.set_focus(*stop);
      break;
    }
  }
  // With fewer than two stops there is nothing to cycle, and GTK's own focus handling is left in
  // place.
  if (tabStops_.size() < 2) return;
  connections_.push_back(window_.signal_key_press_event().connect(
      [this](GdkEventKey* key) {
        // Ctrl and Alt combinations are left to other handlers.
        if (key->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) return false;
        const bool shift = key->state & GDK_SHIFT_MASK;
        const int at = StopHoldingFocus();
        int step = 0;
        if (key->keyval == GDK_KEY_F6) {
          step = shift ? -1 : 1;
        } else if (key->keyval == GDK_KEY_ISO_Left_Tab || key->keyval == GDK_KEY_Tab) {
          // Inside a page, Tab is the page's.
          if (at < 0 || window_.get_focus() != tabStops_[at]) return false;
          step = key->keyval == GDK_KEY_ISO_Left_Tab || shift ? -1 : 1;
        } else {
          return false;
        }
        const int count = static_cast<int>(tabStops_.size());
        // With 3 stops and the focus on none, F6 gives (-1 + 1 + 3) % 3 = 0, the first stop, and
        // Shift+F6 gives (0 - 1 + 3) % 3 = 2, the last. From stop 2, F6 wraps to 0.
        FocusStop(((at < 0 ? (step > 0 ? -1 : 0) : at) + step + count) % count);
        return true;
      },
      false));
}

int FormWindow::StopHoldingFocus() {
  Gtk::Widget* focus = window_.get_focus();
  if (!focus) return -1;
  for (std::size_t i = 0; i < tabStops_.size(); ++i) {
    // Focus inside a stop's descendants counts as being on that stop.
    if (focus == tabStops_[i] || focus->is_ancestor(*tabStops_[i])) return static_cast<int>(i);
  }
  return -1;
}

// Preference order is the registered focus target, then the stop itself if it takes focus, then
// its first focusable child.
void FormWindow::FocusStop(int index) {
  Gtk::Widget* stop = tabStops_[static_cast<std::size_t>(index)];
  const auto target = focusTargets_.find(stop);
  if (target != focusTargets_.end()) {
    target->second->grab_focus();
  } else if (stop->get_can_focus()) {
    stop->grab_focus();
  } else {
    stop->child_focus(Gtk::DIR_TAB_FORWARD);
  }
}

void FormWindow::SetFocusTarget(const std::string& control, Gtk::Widget& target) {
  // Keyed by the area's widget, which FocusStop looks up; an unknown control name throws.
  focusTargets_[&Widget(control)] = &target;
}

std::string FormWindow::Caption() const { return window_.get_title(); }

TWindowState FormWindow::WindowState() const {
  auto gdkWindow = window_.get_window();
  // A window not yet realised reports normal.
  if (!gdkWindow) return TWindowState::wsNormal;
  const auto state = gdkWindow->get_state();
  // Minimised is checked first, so a minimised maximised window reports minimised.
  if ((state & Gdk::WINDOW_STATE_ICONIFIED) != Gdk::WindowState(0)) {
    return TWindowState::wsMinimized;
  }
  if ((state & Gdk::WINDOW_STATE_MAXIMIZED) != Gdk::WindowState(0)) {
    return TWindowState::wsMaximized;
  }
  return TWindowState::wsNormal;
}

TRect FormWindow::BoundsRect() const {
  TRect rect;
  // GTK reports the position and the size excluding the window manager's frame.
  window_.get_position(rect.Left, rect.Top);
  window_.get_size(rect.Width, rect.Height);
  return rect;
}

bool FormWindow::Visible() const { return window_.get_visible(); }

void FormWindow::Show() {
  if (hasLastPosition_) {
    // Clearing the position policy keeps centring from overriding the remembered place.
    window_.set_position(Gtk::WIN_POS_NONE);
    window_.move(lastLeft_, lastTop_);
  }
  window_.show();
  window_.present();
}

void FormWindow::Hide() { window_.hide(); }

void FormWindow::SetBounds(const TRect& bounds) {
  window_.move(bounds.Left, bounds.Top);
  window_.resize(bounds.Width, bounds.Height);
}

void FormWindow::SetWindowState(TWindowState state) {
  switch (state) {
    case TWindowState::wsNormal:
      // Normal both restores from minimised and undoes maximising.
      window_.deiconify();
      window_.unmaximize();
      break;
    case TWindowState::wsMinimized:
      window_.iconify();
      break;
    case TWindowState::wsMaximized:
      // A minimised window is restored before it is maximised.
      window_.deiconify();
      window_.maximize();
      break;
  }
}

void FormWindow::RunModal() {
  // The dialog is kept over the active window, unless that window is this one.
  if (Gtk::Window* owner = OwnerWindow(); owner && owner != &window_) {
    window_.set_transient_for(*owner);
  }
  window_.set_modal(true);
  modalLoop_ = Glib::MainLoop::create();
  Show();
  // The loop runs only if Show left the window visible; the hide handler, EndModal or the
  // destructor quits it.
  if (window_.get_visible()) modalLoop_->run();
  // Cleared so a later hide no longer quits anything.
  modalLoop_.reset();
  window_.set_modal(false);
}

void FormWindow::EndModal() {
  // Does nothing when no modal loop is running.
  if (modalLoop_) modalLoop_->quit();
}

template <class T>
T& FormWindow::ControlNamed(const std::string& name) {
  const auto found = controls_.find(name);
  // The dynamic_cast makes a control of another kind count as missing, so it throws just as an
  // unknown name would.
  T* control = found == controls_.end() ? nullptr : dynamic_cast<T*>(found->second.get());
  if (!control) throw std::logic_error("form " + window_.get_name() + " has no control " + name);
  return *control;
}

layer::EditControl& FormWindow::Edit(const std::string& name) {
  return ControlNamed<EditField>(name);
}

layer::ButtonControl& FormWindow::Button(const std::string& name) {
  return ControlNamed<gtk::Button>(name);
}

layer::StatusBarControl& FormWindow::StatusBar(const std::string& name) {
  return ControlNamed<gtk::StatusBar>(name);
}

layer::PopupMenuControl& FormWindow::PopupMenu(const std::string& name) {
  return ControlNamed<gtk::PopupMenu>(name);
}

Gtk::Widget& FormWindow::Widget(const std::string& name) {
  const auto found = widgets_.find(name);
  if (found == widgets_.end()) {
    throw std::logic_error("form " + window_.get_name() + " has no control " + name);
  }
  return *found->second;
}

Gtk::Label& FormWindow::StatusPanel(const std::string& name, int index) {
  return ControlNamed<gtk::StatusBar>(name).Panel(index);
}

namespace {

// Requires the form's window to be a GTK FormWindow, which RealiseForm makes.
FormWindow& RealisedWindow(const TForm& form) { return static_cast<FormWindow&>(form.Window()); }

}  // namespace

Gtk::Window& WindowOf(const TForm& form) { return RealisedWindow(form).Window(); }

Gtk::Widget& WidgetOf(const TForm& form, const std::string& control) {
  return RealisedWindow(form).Widget(control);
}

Gtk::Label& StatusPanelOf(const TForm& form, const std::string& statusBar, int index) {
  return RealisedWindow(form).StatusPanel(statusBar, index);
}

Gtk::Window* OwnerWindow() {
  // Prefers the first visible, active toplevel. Otherwise it falls back to the main form when
  // visible, and gives nullptr when neither exists.
  for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
    if (window->get_visible() && window->is_active()) return window;
  }
  TForm* mainForm = Application ? Application->MainForm() : nullptr;
  if (mainForm && mainForm->Visible()) return &WindowOf(*mainForm);
  return nullptr;
}

}  // namespace platform::gtk

namespace platform::layer {

// The platform layer's factory for form windows in GTK.
std::unique_ptr<FormWindow> RealiseForm(const TFormDesign& design, FormEvents events) {
  return std::make_unique<gtk::FormWindow>(design, std::move(events));
}

}  // namespace platform::layer
