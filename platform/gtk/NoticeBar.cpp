/*
 * Keeps a warning-style bar of distinct notices, joined one per line. Add skips a notice already
 * kept, appends it, drops the oldest beyond kMostNotices, rewrites the label and its accessible
 * name, then shows the bar. The close button clears every notice and hides it.
 */
#include "platform/gtk/NoticeBar.h"

#include <algorithm>

#include "platform/browser/Texts.h"

namespace platform::gtk {

namespace {

// The bar's only button closes it; a screen reader says so rather than "button".
void NameCloseButton(Gtk::Widget& widget) {
  // The search is recursive because the close button sits inside the bar's own containers; every
  // button found gets the name.
  if (auto* button = dynamic_cast<Gtk::Button*>(&widget)) {
    button->get_accessible()->set_name(browser::text::kCloseNotices);
  } else if (auto* container = dynamic_cast<Gtk::Container*>(&widget)) {
    for (Gtk::Widget* child : container->get_children()) NameCloseButton(*child);
  }
}

}  // namespace

NoticeBar::NoticeBar() {
  set_message_type(Gtk::MESSAGE_WARNING);
  set_show_close_button(true);
  get_style_context()->add_class("notice-bar");
  get_accessible()->set_name(browser::text::kNotice);
  text_.set_xalign(0);
  text_.set_line_wrap(true);
  text_.show();
  static_cast<Gtk::Container*>(get_content_area())->add(text_);
  // Keeps show_all on an enclosing window from revealing an empty bar; only Add shows it.
  set_no_show_all(true);
  NameCloseButton(*this);
  signal_response().connect([this](int) {
    notices_.clear();
    hide();
  });
}

void NoticeBar::Add(const std::string& text) {
  // Only kept notices count as duplicates, so one that has given way can come back.
  if (std::find(notices_.begin(), notices_.end(), text) != notices_.end()) return;
  notices_.push_back(text);
  // With three kept, adding a fourth drops the oldest, leaving the newest three.
  if (notices_.size() > kMostNotices) notices_.erase(notices_.begin());
  std::string lines;
  for (const std::string& notice : notices_) lines += (lines.empty() ? "" : "\n") + notice;
  text_.set_text(lines);
  text_.get_accessible()->set_name(lines);
  show();
}

}  // namespace platform::gtk
