/*
 * Fills the settings dialog from the stored name and address, checks both on OK, stores them and
 * ends the program; Cancel only closes the dialog.
 */
#include "settings/unSetup.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "settings/unFunction.h"

TfmSetup* fmSetup = nullptr;

namespace {

const std::string kRequiredDomain = QUOVASTA_REQUIRED_DOMAIN;

void Prompt(const std::string& text) {
  platform::ShowMessageBox(text, "提示", platform::mbOK | platform::mbIconInformation);
}

}  // namespace

TfmSetup::TfmSetup() : TForm(SetupDesign()) {
  BitBtn2.ModalResult = platform::mrIgnore;
  OnCreate = [this] { FormCreate(); };
  BitBtn1.OnClick = [this] { BitBtn1Click(); };
  BitBtn2.OnClick = [this] { BitBtn2Click(); };
}

void TfmSetup::FormCreate() {
  Edit1.SetText(ReadSetting("QuovastaName", ""));
  Edit2.SetText(ReadSetting("QuovastaUrl", "http://"));
}

void TfmSetup::BitBtn1Click() {
  if (Edit1.Text().empty()) {
    Prompt("公司名称不能为空");
    return;
  }
  // Only a substring test: any text holding the required domain anywhere passes. The main window
  // later opens only addresses whose host lies in the domain.
  if (Edit2.Text().find(kRequiredDomain) == std::string::npos) {
    Prompt("进销存地址错误");
    return;
  }
  // A failed write throws, so the message and the ending are skipped, and the name may be stored
  // without the address.
  WriteSetting("QuovastaName", Edit1.Text());
  WriteSetting("QuovastaUrl", Edit2.Text());
  Prompt("设置成功，重新运行程序！");
  platform::Application->Terminate();
}

void TfmSetup::BitBtn2Click() { Close(); }
