// Edit fields and buttons.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Forms.h"

namespace platform {

class TEdit : public TComponent {
 public:
  TEdit(TForm& owner, std::string name);
  ~TEdit() override;

  std::string Text() const;
  void SetText(const std::string& text);
  bool Focused() const;
  void SetFocus();

  struct Impl;

 protected:
  void Loaded() override;

 private:
  std::unique_ptr<Impl> impl_;
};

// A button with a glyph. A button with a modal result gives it to its form when pressed, before
// OnClick runs; the modal form then closes unless OnClick cleared it.
class TBitBtn : public TComponent {
 public:
  TBitBtn(TForm& owner, std::string name);
  ~TBitBtn() override;

  std::string Caption() const;
  int ModalResult = mrNone;
  std::function<void()> OnClick;
  void Click();
  bool Focused() const;

  struct Impl;

 protected:
  void Loaded() override;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
