// The skin component: once its form is loaded, every window and popup menu of the program is
// drawn with the program's skin.
#pragma once

#include <string>

#include "platform/Forms.h"

namespace platform {

class TSkinData : public TComponent {
 public:
  TSkinData(TForm& owner, std::string name);

  bool Active() const { return active_; }

 protected:
  void Loaded() override;

 private:
  bool active_ = false;
};

}  // namespace platform
