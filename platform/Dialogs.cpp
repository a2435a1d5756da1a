#include "platform/Dialogs.h"

#include "platform/PlatformLayer.h"

namespace platform {

namespace {

TMessageBoxHook& Hook() {
  static TMessageBoxHook hook;
  return hook;
}

}  // namespace

void SetMessageBoxHook(TMessageBoxHook hook) { Hook() = std::move(hook); }

int ShowMessageBox(const std::string& text, const std::string& caption, int flags) {
  if (Hook()) return Hook()(text, caption, flags);
  const int pressed = layer::ShowMessageBox(text, caption, flags);
  // A box with only OK answers OK however it is closed, as Windows message boxes do.
  return (flags & mbOKCancel) == mbOKCancel ? pressed : idOK;
}

}  // namespace platform
