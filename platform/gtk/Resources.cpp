/*
 * Registers the compiled resources with GIO once per process, via a function-local static, and
 * builds their lookup paths.
 */
#include "platform/gtk/Resources.h"

extern "C" void quovasta_register_resource(void);

namespace platform::gtk {

void EnsureResources() {
  static const bool registered = [] {
    quovasta_register_resource();
    return true;
  }();
  (void)registered;
}

std::string ResourcePath(const std::string& name) { return "/org/quovasta/" + name; }

}  // namespace platform::gtk
