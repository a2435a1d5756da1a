// The boxes a page asks for, in Chinese and in the program's skin: script dialogs, the file
// chooser for uploads and the box for a user name and password.
#pragma once

#include <webkit2/webkit2.h>

namespace platform::gtk {

void WatchScriptDialogs(WebKitWebView* view);

}  // namespace platform::gtk
