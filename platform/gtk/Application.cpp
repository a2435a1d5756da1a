// The toolkit, its message loop and the program's place on the desktop.
#include <gtkmm.h>

#include <clocale>
#include <cstring>

#include "platform/Application.h"
#include "platform/PlatformLayer.h"
#include "platform/gtk/BrowserEngine.h"
#include "platform/gtk/Resources.h"
#include "platform/gtk/SessionClient.h"

namespace platform::layer {

namespace {

Glib::RefPtr<Glib::MainLoop>& Loop() {
  static Glib::RefPtr<Glib::MainLoop> loop;
  return loop;
}

class GtkDesktopSession : public DesktopSession {
 public:
  GtkDesktopSession(std::function<bool()> mayEnd, std::function<void()> end)
      : session_(std::move(mayEnd), std::move(end)) {}

 private:
  gtk::SessionClient session_;
};

}  // namespace

void StartToolkit() {
  // The desktop knows the program by this name, whatever the binary is called.
  g_set_prgname(QUOVASTA_APP_ID);
  // The program speaks Chinese whatever the desktop's language, and so do the texts that the
  // toolkit and the web engine bring (file and print dialogs, the page's context menu).
  g_setenv("LANGUAGE", "zh_CN", TRUE);
  gtk::PrepareBrowserEnvironment();
  gtk_init(nullptr, nullptr);
  // Translations are ignored under the plain C locale; C.UTF-8 is always there. The web
  // engine's processes take it from the environment.
  const char* messages = setlocale(LC_MESSAGES, nullptr);
  if (!messages || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0) {
    setlocale(LC_MESSAGES, "C.UTF-8");
    g_setenv("LC_MESSAGES", "C.UTF-8", TRUE);
  }
  Gtk::Main::init_gtkmm_internals();
  // An error that escapes a handler the toolkit calls goes to the application's default handler.
  Glib::add_exception_handler([] {
    try {
      throw;
    } catch (const std::exception& error) {
      if (Application) Application->HandleException(error);
    }
  });
}

std::unique_ptr<DesktopSession> JoinDesktop(std::function<bool()> mayEnd,
                                            std::function<void()> end) {
  gtk::EnsureResources();
  Gtk::Window::set_default_icon(
      Gdk::Pixbuf::create_from_resource(gtk::ResourcePath("icons/quovasta.png")));
  return std::make_unique<GtkDesktopSession>(std::move(mayEnd), std::move(end));
}

void SetApplicationTitle(const std::string& title) { g_set_application_name(title.c_str()); }

void RunMessageLoop() {
  Loop() = Glib::MainLoop::create();
  Loop()->run();
  Loop().reset();
}

void QuitMessageLoop() {
  if (Loop()) Loop()->quit();
}

void ProcessMessages() {
  auto context = Glib::MainContext::get_default();
  while (context->iteration(false)) {
  }
}

}  // namespace platform::layer
