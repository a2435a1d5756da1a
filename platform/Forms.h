// Forms and their components: a form is read from its layout resource, and every component
// declared as a member binds to the layout object of the same name when the form is created.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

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
  // Runs once the owner's layout has been read, before the owner's creation handler.
  virtual void Loaded() = 0;

 private:
  TForm& owner_;
  std::string name_;
};

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TPosition { poDesigned, poDesktopCenter };

// Modal results, numbered as Windows numbers the results of its dialogs.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrIgnore = 5 };

struct TRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

class TForm {
 public:
  // `resourceName` names the layout resource and the window object inside it.
  explicit TForm(std::string resourceName);
  virtual ~TForm();
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  std::function<void()> OnCreate;
  std::function<void()> OnShow;
  std::function<void(bool& canClose)> OnCloseQuery;

  // Settings that the layout format has no word for; set them before the form is created.
  TRect DesignedBounds;
  TWindowState InitialState = TWindowState::wsNormal;
  TPosition Position = TPosition::poDesigned;

  const std::string& ResourceName() const { return resourceName_; }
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
  // Requests, as a user dragging the border or pressing a title-bar button would make them.
  void SetBounds(const TRect& bounds);
  void SetWindowState(TWindowState state);

  // Reads the layout, binds the components and runs OnCreate; the application calls it.
  void Create();

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  friend class TComponent;
  std::string resourceName_;
  std::vector<TComponent*> components_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
