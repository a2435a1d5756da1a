#include <glibmm.h>

#include "platform/PlatformLayer.h"

namespace platform::layer {

namespace {

class GtkTimer : public Timer {
 public:
  // The slot owns the handler: a handler that restarts its own timer destroys this object while
  // it runs, and the toolkit keeps a slot alive until its call returns.
  GtkTimer(unsigned milliseconds, std::function<void()> tick)
      : connection_(Glib::signal_timeout().connect(
            [tick = std::move(tick)] {
              tick();
              return true;
            },
            milliseconds)) {}
  ~GtkTimer() override { connection_.disconnect(); }

 private:
  sigc::connection connection_;
};

}  // namespace

std::unique_ptr<Timer> StartTimer(unsigned milliseconds, std::function<void()> tick) {
  return std::make_unique<GtkTimer>(milliseconds, std::move(tick));
}

}  // namespace platform::layer
