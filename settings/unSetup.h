// The settings dialog: the company name and the service address, checked and stored, after
// which the program ends so that it starts again with them.
#pragma once

#include "platform/FormDesign.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TfmSetup : public platform::TForm {
 public:
  TfmSetup();

  platform::TBitBtn BitBtn1{*this, "BitBtn1"};
  platform::TBitBtn BitBtn2{*this, "BitBtn2"};
  platform::TEdit Edit1{*this, "Edit1"};
  platform::TEdit Edit2{*this, "Edit2"};

  void FormCreate();
  void BitBtn1Click();
  void BitBtn2Click();
};

extern TfmSetup* fmSetup;

// What the settings dialog holds, beside its code as the form's design.
const platform::TFormDesign& SetupDesign();
