// The controls of a designed form in GTK: each makes its widget from its design and answers the
// form's calls. Their widgets belong to the form's window.
#pragma once

#include <gtkmm.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/FormDesign.h"
#include "platform/PlatformLayer.h"

namespace platform::gtk {

class Control {
 public:
  virtual ~Control() = default;
  virtual Gtk::Widget& Widget() = 0;
};

// Reports what the user does to a control, by the control's name.
using ControlEvents = std::function<void(const std::string& name, layer::ControlEvent event)>;

class EditField : public Control, public layer::EditControl {
 public:
  explicit EditField(const TControlDesign& design);
  Gtk::Widget& Widget() override { return *entry_; }
  std::string Text() const override;
  void SetText(const std::string& text) override;
  bool Focused() const override;
  void SetFocus() override;

 private:
  Gtk::Entry* entry_;
};

class Button : public Control, public layer::ButtonControl {
 public:
  Button(const TControlDesign& design, const ControlEvents& events);
  Gtk::Widget& Widget() override { return *button_; }
  bool Focused() const override;

 private:
  Gtk::Button* button_;
};

class StatusBar : public Control, public layer::StatusBarControl {
 public:
  StatusBar(const TControlDesign& design, const ControlEvents& events);
  Gtk::Widget& Widget() override { return *bar_; }
  void SetPanelText(int index, const std::string& text) override;
  int PanelWidth(int index) const override;
  int Height() const override;
  Gtk::Label& Panel(int index) { return *panels_.at(index); }

 private:
  Gtk::EventBox* bar_;
  std::vector<Gtk::Label*> panels_;
};

class PopupMenu : public Control, public layer::PopupMenuControl {
 public:
  PopupMenu(const TPopupMenuDesign& design, Gtk::Window& owner, const ControlEvents& events);
  Gtk::Widget& Widget() override { return menu_; }
  void Popup() override;

 private:
  Gtk::Menu menu_;
};

}  // namespace platform::gtk
