/*
 * Builds forms from their design. Components add themselves to their owner when constructed, and
 * Create realises the window, routes its events to the form and to the components, calls each
 * component's Loaded and then OnCreate, so components must exist before Create. Closing goes
 * through CloseQuery, and closing the main form terminates the application. ShowModal runs the
 * window's modal loop and returns ModalResult, which becomes mrCancel when nothing set it.
 */
#include "platform/Forms.h"

#include "platform/Application.h"
#include "platform/PlatformLayer.h"

namespace platform {

TComponent::TComponent(TForm& owner, std::string name) : owner_(owner), name_(std::move(name)) {
  owner_.components_.push_back(this);
}

TComponent::~TComponent() = default;

TForm::TForm(const TFormDesign& design) : design_(design) {}

TForm::~TForm() = default;

void TForm::Create() {
  layer::FormEvents events;
  events.closeRequested = [this] { Close(); };
  events.shown = [this] {
    // The platform may report shown more than once, but OnShow runs only for the first.
    if (shownOnce_) return;
    shownOnce_ = true;
    if (OnShow) RunHandler(OnShow);
  };
  events.hidden = [this] { EndModal(); };
  // Every component whose name matches gets the event, not only the first.
  events.control = [this](const std::string& name, layer::ControlEvent event) {
    for (TComponent* component : components_) {
      if (component->Name() != name) continue;
      switch (event) {
        case layer::ControlEvent::kClick:
          component->Click();
          break;
        case layer::ControlEvent::kDblClick:
          component->DblClick();
          break;
        case layer::ControlEvent::kContextPopup:
          component->ContextPopup();
          break;
      }
    }
  };
  window_ = layer::RealiseForm(design_, std::move(events));
  for (TComponent* component : components_) component->Loaded();
  if (OnCreate) RunHandler(OnCreate);
}

layer::FormWindow& TForm::Window() const { return *window_; }

// Before Create there is no window, so the designed caption stands in.
std::string TForm::Caption() const { return window_ ? window_->Caption() : design_.Caption; }

TWindowState TForm::WindowState() const {
  return window_ ? window_->WindowState() : design_.WindowState;
}

TRect TForm::BoundsRect() const { return window_ ? window_->BoundsRect() : TRect(); }

bool TForm::Visible() const { return window_ && window_->Visible(); }

void TForm::Show() { window_->Show(); }

void TForm::Hide() { window_->Hide(); }

bool TForm::CloseQuery() {
  if (!OnCloseQuery) return true;
  bool canClose = false;
  // The handler starts from true. If it throws, canClose stays false and the form stays open.
  RunHandler([&] {
    bool answer = true;
    OnCloseQuery(answer);
    canClose = answer;
  });
  return canClose;
}

void TForm::Close() {
  if (!CloseQuery()) return;
  // Closing a modal form cancels it, whatever result a button set before.
  if (modal_) ModalResult = mrCancel;
  Hide();
  // Terminate ends the message loop, so closing the main form ends Run.
  if (Application->MainForm() == this) Application->Terminate();
}

int TForm::ShowModal() {
  ModalResult = mrNone;
  modal_ = true;
  // After Terminate the modal loop is skipped, and the result falls to mrCancel below.
  if (!Application->Terminated()) window_->RunModal();
  modal_ = false;
  if (Visible()) Hide();
  if (ModalResult == mrNone) ModalResult = mrCancel;
  return ModalResult;
}

void TForm::EndModalOnResult() {
  if (modal_ && ModalResult != mrNone) Hide();
}

void TForm::EndModal() {
  if (modal_ && window_) window_->EndModal();
}

void TForm::SetBounds(const TRect& bounds) { window_->SetBounds(bounds); }

void TForm::SetWindowState(TWindowState state) { window_->SetWindowState(state); }

}  // namespace platform
