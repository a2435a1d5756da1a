// Popup menus and their items.
#pragma once

#include <functional>
#include <string>

#include "platform/Forms.h"

namespace platform {

namespace layer {
class PopupMenuControl;
}

class TMenuItem : public TComponent {
 public:
  TMenuItem(TForm& owner, std::string name);

  std::string Caption() const;
  std::function<void()> OnClick;
  void Click() override;

 protected:
  void Loaded() override;
};

class TPopupMenu : public TComponent {
 public:
  TPopupMenu(TForm& owner, std::string name);

  // Pops the menu up at the pointer.
  void Popup();

 protected:
  void Loaded() override;

 private:
  layer::PopupMenuControl* control_ = nullptr;
};

}  // namespace platform
