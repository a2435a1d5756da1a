/*
 * Keeps the one live session object in a static pointer, which the free functions called from
 * window procedures reach. MaySessionEnd asks the mayEnd callback once and keeps its answer for
 * the windows asked later. SessionEnded clears that answer and calls end only when the session is
 * ending. With no session joined, the program agrees to end.
 */
#include "platform/win32/DesktopSession.h"

#include <optional>

#include "platform/PlatformLayer.h"

namespace platform::win32 {

namespace {

class Win32DesktopSession : public layer::DesktopSession {
 public:
  Win32DesktopSession(std::function<bool()> mayEnd, std::function<void()> end)
      : mayEnd_(std::move(mayEnd)), end_(std::move(end)) {
    // A newer session replaces the pointer, and destroying any session clears it.
    current_ = this;
  }
  ~Win32DesktopSession() override { current_ = nullptr; }

  static Win32DesktopSession* current_;
  std::function<bool()> mayEnd_;
  std::function<void()> end_;
  std::optional<bool> answer_;
};

Win32DesktopSession* Win32DesktopSession::current_ = nullptr;

}  // namespace

bool MaySessionEnd() {
  auto* session = Win32DesktopSession::current_;
  if (!session) return true;
  if (!session->answer_) session->answer_ = session->mayEnd_();
  return *session->answer_;
}

void SessionEnded(bool ending) {
  auto* session = Win32DesktopSession::current_;
  if (!session) return;
  // Clearing the answer means the next query asks the user again.
  session->answer_.reset();
  if (ending) session->end_();
}

}  // namespace platform::win32

namespace platform::layer {

// The program's icon is its windows' class icon, in the program's resources.
std::unique_ptr<DesktopSession> JoinDesktop(std::function<bool()> mayEnd,
                                            std::function<void()> end) {
  return std::make_unique<win32::Win32DesktopSession>(std::move(mayEnd), std::move(end));
}

}  // namespace platform::layer
