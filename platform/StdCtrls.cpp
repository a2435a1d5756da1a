/*
 * Binds edit fields and glyph buttons to their window's controls, found by component name when the
 * form loads. Loaded must therefore run before any accessor that goes through the control.
 * Captions come from the form's design, not from the control.
 */
#include "platform/StdCtrls.h"

#include "platform/Application.h"
#include "platform/PlatformLayer.h"

namespace platform {

TEdit::TEdit(TForm& owner, std::string name) : TComponent(owner, std::move(name)) {}

void TEdit::Loaded() { control_ = &Owner().Window().Edit(Name()); }

std::string TEdit::Text() const { return control_->Text(); }

void TEdit::SetText(const std::string& text) { control_->SetText(text); }

bool TEdit::Focused() const { return control_->Focused(); }

void TEdit::SetFocus() { control_->SetFocus(); }

TBitBtn::TBitBtn(TForm& owner, std::string name) : TComponent(owner, std::move(name)) {}

void TBitBtn::Loaded() { control_ = &Owner().Window().Button(Name()); }

std::string TBitBtn::Caption() const { return ControlDesign(Owner().Design(), Name()).Caption; }

void TBitBtn::Click() {
  TForm& form = Owner();
  // Only a non-zero result is passed on, so a button without one leaves the form's result as it
  // was.
  if (ModalResult != mrNone) form.ModalResult = ModalResult;
  if (OnClick) RunHandler(OnClick);
  // Runs after OnClick so it acts on the result as the handler left it.
  form.EndModalOnResult();
}

bool TBitBtn::Focused() const { return control_->Focused(); }

}  // namespace platform
