#include "platform/Application.h"

#include <gtkmm.h>

#include <clocale>
#include <cstring>

#include "platform/Dialogs.h"
#include "platform/SysUtils.h"
#include "platform/gtk/BrowserEngine.h"
#include "platform/gtk/FormImpl.h"
#include "platform/gtk/Resources.h"
#include "platform/gtk/SessionClient.h"

namespace platform {

TApplication* Application = nullptr;

struct TApplication::Impl {
  Glib::RefPtr<Glib::MainLoop> loop;
  std::unique_ptr<gtk::SessionClient> session;
};

TApplication::TApplication() : impl_(std::make_unique<Impl>()) {
  Application = this;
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
  Glib::add_exception_handler([] {
    try {
      throw;
    } catch (const std::exception& error) {
      Application->HandleException(error);
    }
  });
}

TApplication::~TApplication() {
  forms_.clear();
  Application = nullptr;
}

void TApplication::Initialize() {
  gtk::EnsureResources();
  Gtk::Window::set_default_icon(
      Gdk::Pixbuf::create_from_resource(gtk::ResourcePath("icons/quovasta.png")));
  // The end of the desktop session asks the main form, as its close box does.
  impl_->session = std::make_unique<gtk::SessionClient>(
      [this] { return !mainForm_ || mainForm_->CloseQuery(); }, [this] { Terminate(); });
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  g_set_application_name(title_.c_str());
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
  if (!mainForm_) mainForm_ = form.get();
  forms_.push_back(std::move(form));
}

void TApplication::Run() {
  if (terminated_) return;
  if (mainForm_) mainForm_->Show();
  if (terminated_) return;
  impl_->loop = Glib::MainLoop::create();
  impl_->loop->run();
  impl_->loop.reset();
}

void TApplication::Terminate() {
  terminated_ = true;
  for (auto& form : forms_) {
    if (form->impl().modalLoop) form->impl().modalLoop->quit();
  }
  if (impl_->loop) impl_->loop->quit();
}

void TApplication::ProcessMessages() {
  auto context = Glib::MainContext::get_default();
  while (context->iteration(false)) {
  }
}

void TApplication::HandleException(const std::exception& error) {
  std::string text = error.what();
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  ShowMessageBox(text, title_, mbOK | mbIconStop);
}

void RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    Application->HandleException(error);
  } catch (...) {
    Application->HandleException(Exception("程序内部出错"));
  }
}

namespace gtk {

Gtk::Window* OwnerWindow() {
  for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
    if (window->get_visible() && window->is_active()) return window;
  }
  TForm* mainForm = Application ? Application->MainForm() : nullptr;
  if (mainForm && mainForm->Visible()) return mainForm->impl().window;
  return nullptr;
}

}  // namespace gtk
}  // namespace platform
