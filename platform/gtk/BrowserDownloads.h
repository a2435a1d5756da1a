// Downloads: the user picks where each one goes, and a small window shows its progress.
#pragma once

#include <webkit2/webkit2.h>

namespace platform::gtk {

void WatchDownloads(WebKitWebContext* context);

}  // namespace platform::gtk
