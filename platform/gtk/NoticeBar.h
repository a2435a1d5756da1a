// Notices over a page: what the program kept the page from doing, or what the user should know.
// They stay until the user closes them; the same notice twice is shown once.
#pragma once

#include <gtkmm.h>

#include <string>
#include <vector>

namespace platform::gtk {

class NoticeBar : public Gtk::InfoBar {
 public:
  NoticeBar();
  void Add(const std::string& text);
  std::vector<std::string> Notices() const { return notices_; }

 private:
  // The newest few; older ones give way.
  static constexpr std::size_t kMostNotices = 3;
  std::vector<std::string> notices_;
  Gtk::Label text_;
};

}  // namespace platform::gtk
