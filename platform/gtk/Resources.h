// The layouts, skin and icon compiled into the program.
#pragma once

#include <string>

namespace platform::gtk {

// Registers the program's resources with GIO; safe to call more than once.
void EnsureResources();
std::string ResourcePath(const std::string& name);

}  // namespace platform::gtk
