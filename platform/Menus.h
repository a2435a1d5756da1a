// Popup menus and their items.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Forms.h"

namespace platform {

class TMenuItem : public TComponent {
 public:
  TMenuItem(TForm& owner, std::string name);
  ~TMenuItem() override;

  std::string Caption() const;
  std::function<void()> OnClick;
  void Click();

  struct Impl;
  Impl& impl() { return *impl_; }

 protected:
  void Loaded() override;

 private:
  std::unique_ptr<Impl> impl_;
};

class TPopupMenu : public TComponent {
 public:
  TPopupMenu(TForm& owner, std::string name);
  ~TPopupMenu() override;

  // Pops the menu up at the pointer.
  void Popup();

  struct Impl;
  Impl& impl() { return *impl_; }

 protected:
  void Loaded() override;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
