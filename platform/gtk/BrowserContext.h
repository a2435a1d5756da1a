// The web context that every browser view of the program shares: where cookies, storage and
// cache live, and what happens to downloads.
#pragma once

#include <webkit2/webkit2.h>

namespace platform::gtk {

// Created on first use; lives as long as the process.
WebKitWebContext* BrowserContext();

}  // namespace platform::gtk
