// The application object: owns the forms, runs the message loop and reports escaped errors.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Forms.h"

namespace platform {

namespace layer {
class DesktopSession;
}

class TApplication {
 public:
  // Arguments change nothing, so the application takes none.
  TApplication();
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  void Initialize();
  void SetTitle(const std::string& title);
  const std::string& Title() const { return title_; }

  // Stores the new form in `reference` before its creation handler runs; the first form
  // created this way becomes the main form.
  template <class T>
  void CreateForm(T*& reference) {
    auto form = std::make_unique<T>();
    reference = form.get();
    Adopt(std::move(form));
    reference->Create();
  }
  TForm* MainForm() const { return mainForm_; }

  // Shows the main form and dispatches messages until Terminate.
  void Run();
  // Ends the message loop once control is back in it, also from inside a modal loop.
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Dispatches pending messages without blocking.
  void ProcessMessages();

  // The default handler for an error that escaped an event handler: the error box.
  void HandleException(const std::exception& error);

 private:
  void Adopt(std::unique_ptr<TForm> form);

  std::string title_;
  bool terminated_ = false;
  bool running_ = false;
  TForm* mainForm_ = nullptr;
  std::vector<std::unique_ptr<TForm>> forms_;
  std::unique_ptr<layer::DesktopSession> desktop_;
};

extern TApplication* Application;

// Runs an event handler; an error it raises goes to the application's default handler.
void RunHandler(const std::function<void()>& handler);

}  // namespace platform
