// Takes part in X session management (XSMP), so that the end of the desktop session asks the
// same exit question as the close box and can be cancelled.
#pragma once

#include <functional>
#include <memory>

namespace platform::gtk {

// One per process: libICE's handlers and connection watches are process-wide.
class SessionClient {
 public:
  // queryEnd: asked, from the main loop (never from inside an ICE callback), whether the
  //   program may end; it shows the exit prompt modally and returns true for OK.
  // die: the session manager ends the program (the application then terminates its loop).
  SessionClient(std::function<bool()> queryEnd, std::function<void()> die);
  ~SessionClient();  // closes the connection cleanly
  SessionClient(const SessionClient&) = delete;
  SessionClient& operator=(const SessionClient&) = delete;

  bool Connected() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::gtk
