// Downloads: the rules of the page's view decide where each one goes, and a small window shows
// its progress.
#pragma once

#include <gtkmm.h>
#include <webkit2/webkit2.h>

namespace platform::gtk {

void WatchDownloads(WebKitWebContext* context);

// The window that the save dialog and the progress windows belong to: the main form's.
Gtk::Window* DownloadOwner();

}  // namespace platform::gtk
