#include "platform/gtk/SessionClient.h"

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <glib.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace platform::gtk {

struct SessionClient::Impl {
  std::function<bool()> queryEnd;
  std::function<void()> die;
  SmcConn smc = nullptr;
  // A shutdown that asked us to interact and is not yet answered.
  enum class Request { None, AwaitingTurn, OurTurn } request = Request::None;
  bool asking = false;  // the exit prompt is on screen
  bool broken = false;  // the manager sent a fatal protocol error
  guint askSource = 0;
  guint dieSource = 0;

  void Disconnect() {
    if (SmcConn conn = std::exchange(smc, nullptr)) {
      IceSetShutdownNegotiation(SmcGetIceConnection(conn), False);
      SmcCloseConnection(conn, 0, nullptr);
    }
    request = Request::None;
  }
};

namespace {

SessionClient::Impl* current = nullptr;

// libICE's default handler calls exit() when the manager goes away; the connection is closed
// instead once IceProcessMessages has returned.
void OnIceIOError(IceConn) {}

// The default handlers exit on fatal errors; a broken manager must not end the program.
void NoteFatal(int severity) {
  g_message("Session manager protocol error (severity %d)", severity);
  if (severity != IceCanContinue && current) current->broken = true;
}
void OnIceError(IceConn, Bool, int, unsigned long, int, int severity, IcePointer) {
  NoteFatal(severity);
}
void OnSmcError(SmcConn, Bool, int, unsigned long, int, int severity, SmPointer) {
  NoteFatal(severity);
}

gboolean OnIceReadable(GIOChannel*, GIOCondition, gpointer data) {
  auto ice = static_cast<IceConn>(data);
  IceProcessMessagesStatus status = IceProcessMessages(ice, nullptr, nullptr);
  if (!current) return G_SOURCE_CONTINUE;
  if (status == IceProcessMessagesConnectionClosed) {
    // libICE has freed the connection; closing it again would touch freed memory.
    current->smc = nullptr;
    current->request = SessionClient::Impl::Request::None;
    return G_SOURCE_REMOVE;
  }
  if (status == IceProcessMessagesIOError || current->broken) current->Disconnect();
  return G_SOURCE_CONTINUE;  // closing the connection has removed the watch already
}

void WatchConnection(IceConn ice, IcePointer, Bool opening, IcePointer* watchData) {
  if (opening) {
    GIOChannel* channel = g_io_channel_unix_new(IceConnectionNumber(ice));
    auto condition = GIOCondition(G_IO_IN | G_IO_PRI | G_IO_ERR | G_IO_HUP);
    *watchData = GUINT_TO_POINTER(g_io_add_watch(channel, condition, OnIceReadable, ice));
    g_io_channel_unref(channel);
  } else {
    g_source_remove(GPOINTER_TO_UINT(*watchData));
  }
}

// Runs from the main loop, so that the prompt's modal loop does not stall ICE.
gboolean AskUser(gpointer data) {
  auto* self = static_cast<SessionClient::Impl*>(data);
  self->askSource = 0;
  self->asking = true;
  bool ok = false;
  try {
    ok = self->queryEnd();
  } catch (...) {
    // Keeping the session is the safe answer when the question itself failed.
  }
  self->asking = false;
  // The manager may have cancelled the shutdown, ended us or died while the prompt was up.
  if (self->smc && self->request == SessionClient::Impl::Request::OurTurn) {
    SmcInteractDone(self->smc, !ok);
    SmcSaveYourselfDone(self->smc, True);
    self->request = SessionClient::Impl::Request::None;
  }
  return G_SOURCE_REMOVE;
}

void OnInteract(SmcConn, SmPointer data) {
  auto* self = static_cast<SessionClient::Impl*>(data);
  self->request = SessionClient::Impl::Request::OurTurn;
  // A prompt still on screen answers this request too.
  if (!self->asking && !self->askSource) self->askSource = g_idle_add(AskUser, self);
}

void OnSaveYourself(SmcConn conn, SmPointer data, int, Bool shutdown, int interactStyle, Bool) {
  auto* self = static_cast<SessionClient::Impl*>(data);
  // Only a shutdown that lets us talk to the user gets the exit prompt; a checkpoint, such as
  // the one right after registering, is answered at once: there is nothing to save.
  if (shutdown && interactStyle == SmInteractStyleAny &&
      SmcInteractRequest(conn, SmDialogNormal, OnInteract, self)) {
    self->request = SessionClient::Impl::Request::AwaitingTurn;
    return;
  }
  SmcSaveYourselfDone(conn, True);
}

void OnShutdownCancelled(SmcConn conn, SmPointer data) {
  auto* self = static_cast<SessionClient::Impl*>(data);
  if (self->request == SessionClient::Impl::Request::None) return;
  if (self->askSource) g_source_remove(std::exchange(self->askSource, 0));
  self->request = SessionClient::Impl::Request::None;
  SmcSaveYourselfDone(conn, True);
}

gboolean Finish(gpointer data) {
  auto* self = static_cast<SessionClient::Impl*>(data);
  self->dieSource = 0;
  self->Disconnect();
  self->die();
  return G_SOURCE_REMOVE;
}

// Deferred: the connection cannot be closed while libICE is dispatching one of its messages.
void OnDie(SmcConn, SmPointer data) {
  auto* self = static_cast<SessionClient::Impl*>(data);
  if (!self->dieSource) self->dieSource = g_idle_add(Finish, self);
}

void OnSaveComplete(SmcConn, SmPointer) {}

std::string ProgramPath() {
  gchar* path = g_file_read_link("/proc/self/exe", nullptr);
  std::string result = path ? path : "quovasta";
  g_free(path);
  return result;
}

// RestartStyleHint SmRestartNever keeps the program out of saved sessions; the manager still
// expects the other properties of every client.
void SetProperties(SmcConn conn) {
  std::string program = ProgramPath();
  std::string user = g_get_user_name();
  std::string pid = std::to_string(getpid());
  char hint = SmRestartNever;
  SmPropValue programValue{int(program.size()), program.data()};
  SmPropValue userValue{int(user.size()), user.data()};
  SmPropValue pidValue{int(pid.size()), pid.data()};
  SmPropValue hintValue{1, &hint};
  auto prop = [](const char* name, const char* type, SmPropValue* value) {
    return SmProp{const_cast<char*>(name), const_cast<char*>(type), 1, value};
  };
  SmProp props[] = {
      prop(SmProgram, SmARRAY8, &programValue),
      prop(SmRestartCommand, SmLISTofARRAY8, &programValue),
      prop(SmCloneCommand, SmLISTofARRAY8, &programValue),
      prop(SmUserID, SmARRAY8, &userValue),
      prop(SmProcessID, SmARRAY8, &pidValue),
      prop(SmRestartStyleHint, SmCARD8, &hintValue),
  };
  SmProp* list[G_N_ELEMENTS(props)];
  for (size_t i = 0; i < G_N_ELEMENTS(props); ++i) list[i] = &props[i];
  SmcSetProperties(conn, G_N_ELEMENTS(list), list);
}

}  // namespace

SessionClient::SessionClient(std::function<bool()> queryEnd, std::function<void()> die)
    : impl_(std::make_unique<Impl>()) {
  impl_->queryEnd = std::move(queryEnd);
  impl_->die = std::move(die);
  current = impl_.get();
  IceSetIOErrorHandler(OnIceIOError);
  IceSetErrorHandler(OnIceError);
  SmcSetErrorHandler(OnSmcError);
  IceAddConnectionWatch(WatchConnection, nullptr);

  SmcCallbacks callbacks{};
  callbacks.save_yourself = {OnSaveYourself, impl_.get()};
  callbacks.die = {OnDie, impl_.get()};
  callbacks.save_complete = {OnSaveComplete, impl_.get()};
  callbacks.shutdown_cancelled = {OnShutdownCancelled, impl_.get()};
  unsigned long mask = SmcSaveYourselfProcMask | SmcDieProcMask | SmcSaveCompleteProcMask |
                       SmcShutdownCancelledProcMask;
  char error[256] = "";
  char* clientId = nullptr;
  impl_->smc = SmcOpenConnection(nullptr, impl_.get(), SmProtoMajor, SmProtoMinor, mask, &callbacks,
                                 nullptr, &clientId, sizeof error, error);
  free(clientId);
  if (impl_->smc) {
    SetProperties(impl_->smc);
  } else if (g_getenv("SESSION_MANAGER")) {
    g_message("No session management: %s", error);
  }
}

SessionClient::~SessionClient() {
  if (impl_->askSource) g_source_remove(impl_->askSource);
  if (impl_->dieSource) g_source_remove(impl_->dieSource);
  impl_->Disconnect();
  IceRemoveConnectionWatch(WatchConnection, nullptr);
  if (current == impl_.get()) current = nullptr;
}

bool SessionClient::Connected() const { return impl_->smc != nullptr; }

}  // namespace platform::gtk
