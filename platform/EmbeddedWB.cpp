#include "platform/EmbeddedWB.h"

#include "platform/PlatformLayer.h"
#include "platform/SysUtils.h"
#include "platform/Url.h"
#include "platform/browser/BrowserRules.h"
#include "platform/browser/Texts.h"

namespace platform {

TEmbeddedWB::TEmbeddedWB(TForm& owner, std::string name)
    : TComponent(owner, std::move(name)),
      rules_(std::make_unique<browser::BrowserRules>(layer::TheBrowserHost())),
      // The view starts its engine at once, so that the engine gets ready while the form is
      // built around it; a page from the form loads only once the form exists.
      view_(layer::NewBrowserView(*rules_)) {
  rules_->ProgramNavigates(*view_, "about:blank");
}

TEmbeddedWB::~TEmbeddedWB() {
  view_.reset();
  rules_.reset();
}

void TEmbeddedWB::Loaded() {
  rules_->Navigation().staysInside = [this](const std::string& url) {
    return !StaysInside || StaysInside(url);
  };
  // The page never changes the caption: its windows carry the form's.
  rules_->caption = Owner().Caption();
  view_->PlaceIn(Owner().Window(), Name());
}

void TEmbeddedWB::Navigate(const std::string& url) {
  if (!rules_->ProgramNavigates(*view_, url))
    throw EOleError(browser::text::AddressRefused(ShownAddress(url)));
}

std::string TEmbeddedWB::LocationURL() const { return view_->Url(); }

void TEmbeddedWB::ShowNotice(const std::string& text) { view_->ShowNotice(text); }

}  // namespace platform
