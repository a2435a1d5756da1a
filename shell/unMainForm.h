// The main window: the service's pages in the browser, the status bar under them, and the
// question before the program ends.
#pragma once

#include <string>
#include <vector>

#include "platform/ComCtrls.h"
#include "platform/EmbeddedWB.h"
#include "platform/ExtCtrls.h"
#include "platform/FormDesign.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/SkinData.h"

class TfmMainForm : public platform::TForm {
 public:
  TfmMainForm();

  platform::TSkinData SkinData1{*this, "SkinData1"};
  platform::TEmbeddedWB EmbeddedWB1{*this, "EmbeddedWB1"};
  platform::TPopupMenu PopupMenu1{*this, "PopupMenu1"};
  platform::TMenuItem N1{*this, "N1"};
  platform::TMenuItem N2{*this, "N2"};
  platform::TMenuItem N3{*this, "N3"};
  platform::TStatusBar StatusBar1{*this, "StatusBar1"};
  // Keeps the date line current when the window stays open past midnight.
  platform::TTimer DayTimer{*this, "DayTimer"};

  void FormCreate();
  void FormShow();
  void FormCloseQuery(bool& CanClose);
  void StatusBar1DblClick();

 private:
  void ShowDateLine();

  // Hosts of the service besides the required domain: the demo's and the stored address's.
  std::vector<std::string> serviceHosts_;
};

extern TfmMainForm* fmMainForm;

// What the main window holds, beside its code as the form's design.
const platform::TFormDesign& MainFormDesign();
