#include <glibmm.h>

#include "platform/Application.h"
#include "platform/ExtCtrls.h"

namespace platform {

struct TTimer::Impl {
  sigc::connection connection;
};

TTimer::TTimer(TForm& owner, std::string name)
    : TComponent(owner, std::move(name)), impl_(std::make_unique<Impl>()) {}

TTimer::~TTimer() { Stop(); }

void TTimer::Start(unsigned milliseconds) {
  Stop();
  impl_->connection = Glib::signal_timeout().connect(
      [this] {
        if (OnTimer) RunHandler(OnTimer);
        return true;
      },
      milliseconds);
}

void TTimer::Stop() { impl_->connection.disconnect(); }

bool TTimer::Enabled() const { return impl_->connection.connected(); }

}  // namespace platform
