// The view in its frame, with a find bar, answering the keys people expect of a browser:
// reload, back and forward, zoom (also Ctrl+wheel), find and print.
#pragma once

#include <gtkmm.h>
#include <webkit2/webkit2.h>

namespace platform::gtk {

// A managed widget holding `view`; its parent owns it.
Gtk::Widget* NewBrowserFrame(WebKitWebView* view);

}  // namespace platform::gtk
