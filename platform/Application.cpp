/*
 * Keeps the single global application object, which owns the forms, ties the end of the desktop
 * session to the main form's close query, and runs the toolkit's message loop. Terminate sets a
 * flag that Run checks both before and after showing the main form, ends each form's modal loop,
 * and quits the loop only while it runs. RunHandler sends whatever an event handler throws to
 * HandleException's error box.
 */
#include "platform/Application.h"

#include "platform/Dialogs.h"
#include "platform/PlatformLayer.h"
#include "platform/SysUtils.h"

namespace platform {

TApplication* Application = nullptr;

TApplication::TApplication() {
  Application = this;
  layer::StartToolkit();
}

TApplication::~TApplication() {
  forms_.clear();
  desktop_.reset();
  Application = nullptr;
}

void TApplication::Initialize() {
  // The end of the desktop session asks the main form, as its close box does.
  desktop_ = layer::JoinDesktop([this] { return !mainForm_ || mainForm_->CloseQuery(); },
                                [this] { Terminate(); });
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  layer::SetApplicationTitle(title_);
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
  if (!mainForm_) mainForm_ = form.get();
  forms_.push_back(std::move(form));
}

void TApplication::Run() {
  if (terminated_) return;
  if (mainForm_) mainForm_->Show();
  // Showing the main form runs its handlers, which may already have called Terminate.
  if (terminated_) return;
  running_ = true;
  layer::RunMessageLoop();
  running_ = false;
}

void TApplication::Terminate() {
  terminated_ = true;
  for (auto& form : forms_) form->EndModal();
  if (running_) layer::QuitMessageLoop();
}

void TApplication::ProcessMessages() { layer::ProcessMessages(); }

void TApplication::HandleException(const std::exception& error) {
  std::string text = error.what();
  // Adds a full stop when the last byte sorts after '.', so "Disk full" becomes "Disk full.",
  // while text ending in '.' or a space keeps its end.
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

}  // namespace platform
