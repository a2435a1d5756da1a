// A form's window in GTK, realised from the form's design: what the GTK parts of the layer, and
// tests that need a widget, know about a form.
#pragma once

#include <gtkmm.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/PlatformLayer.h"
#include "platform/gtk/Controls.h"

namespace platform::gtk {

class FormWindow : public layer::FormWindow {
 public:
  FormWindow(const TFormDesign& design, layer::FormEvents events);
  ~FormWindow() override;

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

  Gtk::Window& Window() { return window_; }
  // The widget that realises the control of that name.
  Gtk::Widget& Widget(const std::string& name);
  Gtk::Label& StatusPanel(const std::string& name, int index);
  // What takes the focus when Tab or F6 comes to the control: the page inside a browser area.
  void SetFocusTarget(const std::string& control, Gtk::Widget& target);

 private:
  template <class T>
  T& ControlNamed(const std::string& name);
  // The container of `parent`'s children: a column for aligned ones, else a fixed placement.
  Gtk::Widget* Layout(const TFormDesign& design, const std::string& parent);
  // Tab and F6 visit the design's tab stops in order, and the first one starts with the focus.
  void FollowTabOrder(const TFormDesign& design);
  // The stop that holds the focus, itself or in a child; -1 for none.
  int StopHoldingFocus();
  void FocusStop(int index);

  layer::FormEvents events_;
  Gtk::Window window_;
  std::map<std::string, Gtk::Widget*> widgets_;
  std::map<std::string, std::unique_ptr<Control>> controls_;
  std::vector<Gtk::Widget*> tabStops_;
  std::map<Gtk::Widget*, Gtk::Widget*> focusTargets_;
  std::vector<sigc::connection> connections_;
  Glib::RefPtr<Glib::MainLoop> modalLoop_;
  // Where the user left the window, so that showing it again keeps the place.
  bool hasLastPosition_ = false;
  int lastLeft_ = 0;
  int lastTop_ = 0;
};

// The window of a created form.
Gtk::Window& WindowOf(const TForm& form);
// The widget of a control of a created form.
Gtk::Widget& WidgetOf(const TForm& form, const std::string& control);
// The label of a status bar's panel.
Gtk::Label& StatusPanelOf(const TForm& form, const std::string& statusBar, int index);

// The window that new dialogs belong to: the active one, else the main form's.
Gtk::Window* OwnerWindow();

// Sizes are designed at 96 dpi; the desktop's resolution scales them.
int Scaled(int designed);

}  // namespace platform::gtk
