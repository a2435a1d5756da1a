// The browser component: hosts the system's web view in the area its form's design gives it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Forms.h"

namespace platform {

namespace browser {
class BrowserRules;
}
namespace layer {
class BrowserView;
}

class TEmbeddedWB : public TComponent {
 public:
  TEmbeddedWB(TForm& owner, std::string name);
  ~TEmbeddedWB() override;

  // Starts loading `url` and returns at once; throws EOleError when the view refuses it.
  void Navigate(const std::string& url);
  // The address the view is showing or loading.
  std::string LocationURL() const;
  // A short notice over the pages, which stays until the user closes it.
  void ShowNotice(const std::string& text);

  // Whether an address may be shown inside the program; the user's default browser opens the
  // others. Unset, every address stays inside.
  std::function<bool(const std::string& url)> StaysInside;

 protected:
  void Loaded() override;

 private:
  std::unique_ptr<browser::BrowserRules> rules_;
  std::unique_ptr<layer::BrowserView> view_;
};

}  // namespace platform
