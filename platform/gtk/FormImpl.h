// What the GTK parts of the platform layer share about a form: its layout and its window.
#pragma once

#include <gtkmm.h>

#include <string>

#include "platform/Forms.h"

namespace platform {

struct TForm::Impl {
  Glib::RefPtr<Gtk::Builder> builder;
  Gtk::Window* window = nullptr;
  bool shownOnce = false;
  Glib::RefPtr<Glib::MainLoop> modalLoop;
  // Where the user left the window, so that showing it again keeps the place.
  bool hasLastPosition = false;
  int lastLeft = 0;
  int lastTop = 0;
};

namespace gtk {

// The object named `name` in the form's layout; throws when the layout lacks it.
template <class T>
T* LayoutObject(TForm& form, const std::string& name) {
  T* object = nullptr;
  form.impl().builder->get_widget(name, object);
  if (!object) throw std::logic_error("layout " + form.ResourceName() + " has no " + name);
  return object;
}

// Ends the form's modal loop once a button has given it a modal result.
void EndModalOnResult(TForm& form);

// The window that new dialogs belong to: the active one, else the main form's.
Gtk::Window* OwnerWindow();

}  // namespace gtk
}  // namespace platform
