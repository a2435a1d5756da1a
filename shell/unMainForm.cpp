#include "shell/unMainForm.h"

#include "platform/Dialogs.h"
#include "shell/ServiceAddress.h"
#include "shell/unDays.h"

TfmMainForm* fmMainForm = nullptr;

namespace {

const char* const kDemoUrl = QUOVASTA_DEMO_URL;

}  // namespace

TfmMainForm::TfmMainForm() : TForm("unMainForm") {
  DesignedBounds = {228, 65, 1000, 650};
  InitialState = platform::TWindowState::wsMaximized;
  OnCreate = [this] { FormCreate(); };
  OnShow = [this] { FormShow(); };
  OnCloseQuery = [this](bool& CanClose) { FormCloseQuery(CanClose); };
  DayTimer.OnTimer = [this] { ShowDateLine(); };
  serviceHosts_.push_back(HostOf(kDemoUrl));
  EmbeddedWB1.StaysInside = [this](const std::string& url) {
    return IsServiceAddress(url, serviceHosts_);
  };
}

void TfmMainForm::FormCreate() {
  EmbeddedWB1.Navigate("about:blank");
  ShowDateLine();
}

void TfmMainForm::FormShow() { EmbeddedWB1.Navigate(kDemoUrl); }

void TfmMainForm::FormCloseQuery(bool& CanClose) {
  CanClose =
      platform::MessageBox("确定要退出系统吗？", "提示",
                           platform::MB_OKCANCEL | platform::MB_ICONINFORMATION) == platform::IDOK;
}

void TfmMainForm::ShowDateLine() {
  const platform::TDateTime now = platform::Now();
  StatusBar1.SetPanelText(2, DateLine(now));
  DayTimer.Start(MillisecondsToNextDateCheck(now));
}
