/*
 * Keeps the platform timer in timer_, whose callback runs OnTimer through RunHandler; Stop drops
 * it and Enabled reports whether one is held.
 */
#include "platform/ExtCtrls.h"

#include "platform/Application.h"
#include "platform/PlatformLayer.h"

namespace platform {

TTimer::TTimer(TForm& owner, std::string name) : TComponent(owner, std::move(name)) {}

TTimer::~TTimer() = default;

void TTimer::Start(unsigned milliseconds) {
  timer_ = layer::StartTimer(milliseconds, [this] {
    if (OnTimer) RunHandler(OnTimer);
  });
}

void TTimer::Stop() { timer_.reset(); }

bool TTimer::Enabled() const { return timer_ != nullptr; }

}  // namespace platform
