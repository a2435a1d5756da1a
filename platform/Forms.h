// Forms and their components: a form is realised from its design, and every component declared
// as a member binds to the control of the same name when the form is created.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/FormDesign.h"
#include "platform/Graphics.h"

namespace platform {

namespace layer {
class FormWindow;
}

class TForm;

class TComponent {
 public:
  TComponent(TForm& owner, std::string name);
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  const std::string& Name() const { return name_; }
  TForm& Owner() const { return owner_; }

 protected:
  friend class TForm;
  // Runs once the owner's window has been realised, before the owner's creation handler.
  virtual void Loaded() = 0;
  // What the user did to the control of this component's name.
  virtual void Click() {}
  virtual void DblClick() {}
  virtual void ContextPopup() {}

 private:
  TForm& owner_;
  std::string name_;
};

// Modal results, numbered as Windows numbers the results of its dialogs.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrIgnore = 5 };

class TForm {
 public:
  explicit TForm(const TFormDesign& design);
  virtual ~TForm();
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  std::function<void()> OnCreate;
  std::function<void()> OnShow;
  std::function<void(bool& canClose)> OnCloseQuery;

  const TFormDesign& Design() const { return design_; }
  std::string Caption() const;
  TWindowState WindowState() const;
  TRect BoundsRect() const;
  bool Visible() const;

  void Show();
  void Hide();
  // Asks the form to close, as the close box does: OnCloseQuery decides.
  void Close();
  // Whether the form may close now: runs OnCloseQuery, if any.
  bool CloseQuery();
  // Shows the form modally; returns when it is closed or hidden, with its modal result.
  int ShowModal();
  int ModalResult = mrNone;
  // Ends a modal showing once a button has given the form a modal result.
  void EndModalOnResult();
  // Requests, as a user dragging the border or pressing a title-bar button would make them.
  void SetBounds(const TRect& bounds);
  void SetWindowState(TWindowState state);

  // Realises the window, binds the components and runs OnCreate; the application calls it.
  void Create();
  // Ends a modal loop the form runs; the application calls it when it terminates.
  void EndModal();

  // The realised window, for the components and the platform layer.
  layer::FormWindow& Window() const;

 private:
  friend class TComponent;

  const TFormDesign& design_;
  std::vector<TComponent*> components_;
  std::unique_ptr<layer::FormWindow> window_;
  bool shownOnce_ = false;
  bool modal_ = false;
};

}  // namespace platform
