// Edit fields and buttons.
#pragma once

#include <functional>
#include <string>

#include "platform/Forms.h"

namespace platform {

namespace layer {
class EditControl;
class ButtonControl;
}  // namespace layer

class TEdit : public TComponent {
 public:
  TEdit(TForm& owner, std::string name);

  std::string Text() const;
  void SetText(const std::string& text);
  bool Focused() const;
  void SetFocus();

 protected:
  void Loaded() override;

 private:
  layer::EditControl* control_ = nullptr;
};

// A button with a glyph. A button with a modal result gives it to its form when pressed, before
// OnClick runs; the modal form then closes unless OnClick cleared it.
class TBitBtn : public TComponent {
 public:
  TBitBtn(TForm& owner, std::string name);

  std::string Caption() const;
  int ModalResult = mrNone;
  std::function<void()> OnClick;
  void Click() override;
  bool Focused() const;

 protected:
  void Loaded() override;

 private:
  layer::ButtonControl* control_ = nullptr;
};

}  // namespace platform
