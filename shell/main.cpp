#include "platform/Application.h"
#include "shell/unMainForm.h"

int main(int argc, char** argv) {
  platform::TApplication application(argc, argv);
  platform::Application->Initialize();
  platform::Application->SetTitle("Quovasta");
  platform::Application->CreateForm(fmMainForm);
  platform::Application->Run();
  return 0;
}
