// The find bar under a view: finds text in the page as the user types.
#pragma once

#include <gtkmm.h>
#include <webkit2/webkit2.h>

#include "platform/browser/Texts.h"

namespace platform::gtk {

class FindBar : public Gtk::Box {
 public:
  explicit FindBar(WebKitWebView* view);
  ~FindBar() override;

  // Shows the bar with the last text selected, ready for a new one.
  void Open();
  void Close();

 private:
  void Search();
  void Found(unsigned matches);

  WebKitWebView* view_;
  WebKitFindController* finder_;
  Gtk::SearchEntry entry_;
  Gtk::Button previous_{browser::text::kPrevious};
  Gtk::Button next_{browser::text::kNext};
  Gtk::Label result_;
  Gtk::Button close_{browser::text::kClose};
};

}  // namespace platform::gtk
