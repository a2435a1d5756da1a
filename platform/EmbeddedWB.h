// The browser component: hosts the system's web view in the area its layout gives it.
#pragma once

#include <memory>
#include <string>

#include "platform/Forms.h"

namespace platform {

class TEmbeddedWB : public TComponent {
 public:
  TEmbeddedWB(TForm& owner, std::string name);
  ~TEmbeddedWB() override;

  // Starts loading `url` and returns at once; throws EOleError when the view refuses it.
  void Navigate(const std::string& url);
  // The address the view is showing or loading.
  std::string LocationURL() const;

  struct Impl;
  Impl& impl() { return *impl_; }

 protected:
  void Loaded() override;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
