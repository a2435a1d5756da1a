// The small window of one download: its name, its progress, and a way to cancel it or, once
// done, to open its folder.
#pragma once

#include <gtkmm.h>
#include <webkit2/webkit2.h>

#include <string>

#include "platform/browser/Texts.h"

namespace platform::gtk {

class DownloadWindow : public Gtk::Window {
 public:
  // Shows itself; deletes itself when closed.
  DownloadWindow(WebKitDownload* download, const std::string& path, Gtk::Window* owner);
  ~DownloadWindow() override;

 private:
  void Progress();
  void Failed(const GError* error);
  void Finished();

  WebKitDownload* download_;
  std::string path_;
  bool failed_ = false;
  bool ended_ = false;
  Gtk::Box box_{Gtk::ORIENTATION_VERTICAL, 6};
  Gtk::Label name_;
  Gtk::ProgressBar bar_;
  Gtk::Label state_;
  Gtk::Box buttons_{Gtk::ORIENTATION_HORIZONTAL, 6};
  Gtk::Button cancel_{browser::text::kCancel};
  Gtk::Button folder_{browser::text::kOpenFolder};
  Gtk::Button close_{browser::text::kClose};
};

}  // namespace platform::gtk
