// A timer that runs its handler on the GUI thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Forms.h"

namespace platform {

namespace layer {
class Timer;
}

class TTimer : public TComponent {
 public:
  TTimer(TForm& owner, std::string name);
  ~TTimer() override;

  std::function<void()> OnTimer;
  // Starts (or restarts) the timer: OnTimer runs every `milliseconds`.
  void Start(unsigned milliseconds);
  void Stop();
  bool Enabled() const;

 protected:
  void Loaded() override {}

 private:
  std::unique_ptr<layer::Timer> timer_;
};

}  // namespace platform
