/*
 * Runs a callback at a fixed interval from the thread's message loop. Each timer takes an id from
 * SetTimer and files its callback under that id in one shared map, where OnTimer finds it.
 * Destroying the timer kills it and drops its entry.
 */
#include <windows.h>

#include <map>
#include <memory>

#include "platform/PlatformLayer.h"

namespace platform::layer {

namespace {

using Tick = std::shared_ptr<std::function<void()>>;

std::map<UINT_PTR, Tick>& Timers() {
  static std::map<UINT_PTR, Tick> timers;
  return timers;
}

void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  // A tick that arrives after its timer was destroyed finds no entry and does nothing.
  const auto found = Timers().find(id);
  if (found == Timers().end()) return;
  // The handler may destroy its own timer while it runs.
  const Tick tick = found->second;
  (*tick)();
}

class Win32Timer : public Timer {
 public:
  Win32Timer(unsigned milliseconds, std::function<void()> tick)
      : id_(SetTimer(nullptr, 0, milliseconds, OnTimer)) {
    Timers()[id_] = std::make_shared<std::function<void()>>(std::move(tick));
  }
  ~Win32Timer() override {
    KillTimer(nullptr, id_);
    Timers().erase(id_);
  }

 private:
  UINT_PTR id_;
};

}  // namespace

std::unique_ptr<Timer> StartTimer(unsigned milliseconds, std::function<void()> tick) {
  return std::make_unique<Win32Timer>(milliseconds, std::move(tick));
}

}  // namespace platform::layer
