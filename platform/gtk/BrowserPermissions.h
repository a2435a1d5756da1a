// Requests for location, camera, microphone, notifications and the like: the service needs
// none of them, so every one is refused without asking the user.
#pragma once

#include <webkit2/webkit2.h>

namespace platform::gtk {

void RefusePermissions(WebKitWebView* view);

}  // namespace platform::gtk
