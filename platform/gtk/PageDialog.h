// A box a page asked for, over the page's window: it answers once, when the user closes it or
// when the page goes first, and holds up no other window of the program.
#pragma once

#include <gtkmm.h>

#include <functional>
#include <vector>

#include "platform/PlatformLayer.h"

namespace platform::gtk {

class PageDialogWindow : public Gtk::Dialog {
 public:
  using Answered = std::function<void(const layer::PageDialogAnswer&)>;
  // `closed` runs after the answer, for the owner to let the box go.
  PageDialogWindow(const layer::PageDialog& request, Gtk::Window* owner, Answered answered,
                   std::function<void(PageDialogWindow*)> closed);
  // Answers as declined; for a page that goes while its box is open.
  void Abandon();

 private:
  void Answer(bool accepted);

  Answered answered_;
  std::function<void(PageDialogWindow*)> closed_;
  std::vector<Gtk::Entry*> entries_;
  Gtk::CheckButton* stop_ = nullptr;
};

}  // namespace platform::gtk
