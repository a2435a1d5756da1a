#include "shell/unMainForm.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Url.h"
#include "settings/unFunction.h"
#include "settings/unSetup.h"
#include "shell/ServiceAddress.h"
#include "shell/unDays.h"

TfmMainForm* fmMainForm = nullptr;

namespace {

const char* const kDemoUrl = QUOVASTA_DEMO_URL;

}  // namespace

TfmMainForm::TfmMainForm() : TForm(MainFormDesign()) {
  OnCreate = [this] { FormCreate(); };
  OnShow = [this] { FormShow(); };
  OnCloseQuery = [this](bool& CanClose) { FormCloseQuery(CanClose); };
  // The settings dialog's own hint sends users to the status bar.
  StatusBar1.OnDblClick = [this] { StatusBar1DblClick(); };
  StatusBar1.PopupMenu = &PopupMenu1;
  N1.OnClick = [this] { StatusBar1DblClick(); };
  N3.OnClick = [this] { Close(); };
  DayTimer.OnTimer = [this] { ShowDateLine(); };
  serviceHosts_ = ExtraServiceHosts();
  serviceHosts_.push_back(HostOf(kDemoUrl));
  EmbeddedWB1.StaysInside = [this](const std::string& url) {
    return IsServiceAddress(url, serviceHosts_);
  };
}

void TfmMainForm::FormCreate() {
  EmbeddedWB1.Navigate("about:blank");
  ShowDateLine();
}

void TfmMainForm::FormShow() {
  // A stored address takes the demo's place only when it surely belongs to the service.
  std::string url = kDemoUrl;
  try {
    // A store that cannot be used is said over the page, not in a box that holds up the start.
    const std::string problem = SettingsProblem();
    if (!problem.empty()) EmbeddedWB1.ShowNotice(problem);
    const std::string stored = ReadSetting("QuovastaUrl", "");
    if (IsServiceDomainUrl(stored)) {
      url = stored;
    } else if (!stored.empty()) {
      EmbeddedWB1.ShowNotice(
          "设置中的进销存网址不是本服务的网址，已打开演示网址。双击状态栏可以重新设置。");
    }
  } catch (const platform::Exception& error) {
    // Nothing wrong with the settings may keep the user from the service: say so, open the demo.
    platform::Application->HandleException(error);
  } catch (const std::exception& error) {
    platform::Application->HandleException(platform::Exception(
        std::string("读取设置时出错（") + error.what() + "），已打开演示网址。"));
  }
  if (url != kDemoUrl) {
    StatusBar1.SetPanelText(1, "进销存网址：" + platform::ShownAddress(url));
    serviceHosts_.push_back(HostOf(url));
  }
  EmbeddedWB1.Navigate(url);
}

void TfmMainForm::FormCloseQuery(bool& CanClose) {
  CanClose = platform::ShowMessageBox("确定要退出系统吗？", "提示",
                                      platform::mbOKCancel | platform::mbIconInformation) ==
             platform::idOK;
}

void TfmMainForm::StatusBar1DblClick() {
  if (!fmSetup) platform::Application->CreateForm(fmSetup);
  fmSetup->ShowModal();
}

void TfmMainForm::ShowDateLine() {
  const platform::TDateTime now = platform::Now();
  StatusBar1.SetPanelText(2, DateLine(now));
  DayTimer.Start(MillisecondsToNextDateCheck(now));
}
