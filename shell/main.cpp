/*
 * Starts the application, creates the main window and runs the message loop until it ends.
 */
#include "platform/Application.h"
#include "shell/unMainForm.h"

int main() {
  platform::TApplication application;
  platform::Application->Initialize();
  platform::Application->SetTitle("Quovasta");
  platform::Application->CreateForm(fmMainForm);
  platform::Application->Run();
  return 0;
}
