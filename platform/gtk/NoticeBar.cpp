#include "platform/gtk/NoticeBar.h"

#include <algorithm>

namespace platform::gtk {

NoticeBar::NoticeBar() {
  set_message_type(Gtk::MESSAGE_WARNING);
  set_show_close_button(true);
  get_style_context()->add_class("notice-bar");
  text_.set_xalign(0);
  text_.set_line_wrap(true);
  text_.set_selectable(true);
  text_.show();
  static_cast<Gtk::Container*>(get_content_area())->add(text_);
  set_no_show_all(true);
  signal_response().connect([this](int) {
    notices_.clear();
    hide();
  });
}

void NoticeBar::Add(const std::string& text) {
  if (std::find(notices_.begin(), notices_.end(), text) != notices_.end()) return;
  notices_.push_back(text);
  if (notices_.size() > kMostNotices) notices_.erase(notices_.begin());
  std::string lines;
  for (const std::string& notice : notices_) lines += (lines.empty() ? "" : "\n") + notice;
  text_.set_text(lines);
  show();
}

}  // namespace platform::gtk
