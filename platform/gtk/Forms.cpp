/*
 * Builds a form's GTK window from the UI resource named after the form and maps the form's
 * properties and events onto it. Create loads the builder, takes the window, applies the designed
 * size, place and state, wires the delete, show and hide signals, then calls Loaded on every
 * registered component before OnCreate. The modal loop in the impl is shared state: ShowModal
 * creates and runs it, the hide handler quits it, and EndModalOnResult hides the form once a
 * result is set. Create must run before Show, Hide, SetBounds, SetWindowState and ShowModal, which
 * use the window without checking it.
 */
#include "platform/Forms.h"

#include "platform/Application.h"
#include "platform/gtk/FormImpl.h"
#include "platform/gtk/Resources.h"

namespace platform {

TComponent::TComponent(TForm& owner, std::string name) : owner_(owner), name_(std::move(name)) {
  // Components register with their owner as they are built, and Create calls Loaded on each, so
  // they must exist before Create runs.
  owner_.components_.push_back(this);
}

TComponent::~TComponent() = default;

TForm::TForm(std::string resourceName)
    : resourceName_(std::move(resourceName)), impl_(std::make_unique<Impl>()) {}

TForm::~TForm() {
  // A modal loop still running is told to quit before the window is deleted.
  if (impl_->modalLoop) impl_->modalLoop->quit();
  delete impl_->window;
}

void TForm::Create() {
  gtk::EnsureResources();
  // The resource name picks both the file and the window: "MainForm" loads "MainForm.ui" and looks
  // the window up under "MainForm".
  impl_->builder = Gtk::Builder::create_from_resource(gtk::ResourcePath(resourceName_ + ".ui"));
  impl_->window = gtk::LayoutObject<Gtk::Window>(*this, resourceName_);
  Gtk::Window& window = *impl_->window;

  // A designed width of zero or less means no designed bounds, so the window keeps its natural
  // size and GTK's placement.
  if (DesignedBounds.Width > 0) {
    window.set_default_size(DesignedBounds.Width, DesignedBounds.Height);
  }
  // An explicit move would win over centring, so the designed place is used only on its own.
  if (Position == TPosition::poDesktopCenter) {
    window.set_position(Gtk::WIN_POS_CENTER);
  } else if (DesignedBounds.Width > 0) {
    window.move(DesignedBounds.Left, DesignedBounds.Top);
  }
  if (InitialState == TWindowState::wsMaximized) window.maximize();

  // Returning true stops GTK from destroying the window; Close decides, so a refused CloseQuery
  // leaves it open.
  window.signal_delete_event().connect([this](GdkEventAny*) {
    Close();
    return true;
  });
  window.signal_show().connect([this] {
    // OnShow runs only on the first show, not each time the window is shown again.
    if (impl_->shownOnce) return;
    impl_->shownOnce = true;
    if (OnShow) RunHandler(OnShow);
  });
  window.signal_hide().connect([this] {
    // The place is recorded on every hide so Show can restore it; quitting the loop here is how
    // ShowModal returns, whether the hide came from Close, EndModalOnResult or Hide.
    impl_->window->get_position(impl_->lastLeft, impl_->lastTop);
    impl_->hasLastPosition = true;
    if (impl_->modalLoop) impl_->modalLoop->quit();
  });

  for (TComponent* component : components_) component->Loaded();
  if (OnCreate) RunHandler(OnCreate);
}

std::string TForm::Caption() const { return impl_->window ? impl_->window->get_title() : ""; }

TWindowState TForm::WindowState() const {
  auto gdkWindow = impl_->window ? impl_->window->get_window() : Glib::RefPtr<Gdk::Window>();
  // Before the window is realised there is no GDK window, so the designed InitialState is
  // reported.
  if (!gdkWindow) return InitialState;
  auto state = gdkWindow->get_state();
  // Iconified is tested first, so a maximised window that is minimised reports wsMinimized.
  if ((state & Gdk::WINDOW_STATE_ICONIFIED) != Gdk::WindowState(0))
    return TWindowState::wsMinimized;
  if ((state & Gdk::WINDOW_STATE_MAXIMIZED) != Gdk::WindowState(0))
    return TWindowState::wsMaximized;
  return TWindowState::wsNormal;
}

TRect TForm::BoundsRect() const {
  TRect rect;
  if (!impl_->window) return rect;
  impl_->window->get_position(rect.Left, rect.Top);
  impl_->window->get_size(rect.Width, rect.Height);
  return rect;
}

bool TForm::Visible() const { return impl_->window && impl_->window->get_visible(); }

void TForm::Show() {
  if (impl_->hasLastPosition) {
    // Centring is turned off so that the move to the remembered place takes effect.
    impl_->window->set_position(Gtk::WIN_POS_NONE);
    impl_->window->move(impl_->lastLeft, impl_->lastTop);
  }
  impl_->window->show();
  impl_->window->present();
}

void TForm::Hide() { impl_->window->hide(); }

bool TForm::CloseQuery() {
  if (!OnCloseQuery) return true;
  // canClose becomes true only when the lambda runs to its end; a handler that leaves the answer
  // alone lets the form close.
  bool canClose = false;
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
  if (impl_->modalLoop) ModalResult = mrCancel;
  Hide();
  // Closing the main form ends the application.
  if (Application->MainForm() == this) Application->Terminate();
}

int TForm::ShowModal() {
  Gtk::Window& window = *impl_->window;
  // The active window may be this one; a window is never made transient for itself.
  if (auto* owner = gtk::OwnerWindow(); owner && owner != &window) window.set_transient_for(*owner);
  window.set_modal(true);
  ModalResult = mrNone;
  impl_->modalLoop = Glib::MainLoop::create();
  Show();
  // If Show left the window hidden, or the application is terminating, the loop is not run, as
  // nothing would quit it.
  if (window.get_visible() && !Application->Terminated()) impl_->modalLoop->run();
  impl_->modalLoop.reset();
  window.set_modal(false);
  if (window.get_visible()) window.hide();
  // A loop ended with no result, such as by the close box or a plain Hide, reports mrCancel.
  if (ModalResult == mrNone) ModalResult = mrCancel;
  return ModalResult;
}

void TForm::SetBounds(const TRect& bounds) {
  impl_->window->move(bounds.Left, bounds.Top);
  impl_->window->resize(bounds.Width, bounds.Height);
}

void TForm::SetWindowState(TWindowState state) {
  Gtk::Window& window = *impl_->window;
  switch (state) {
    case TWindowState::wsNormal:
      // Both are undone, so a minimised maximised window comes back at its normal size.
      window.deiconify();
      window.unmaximize();
      break;
    case TWindowState::wsMinimized:
      window.iconify();
      break;
    case TWindowState::wsMaximized:
      window.deiconify();
      window.maximize();
      break;
  }
}

namespace gtk {

void EndModalOnResult(TForm& form) {
  // Acts only while the form runs modally: a button sets ModalResult to mrOk, this hides the form,
  // the hide handler quits the loop, and ShowModal returns mrOk.
  if (form.impl().modalLoop && form.ModalResult != mrNone) form.Hide();
}

}  // namespace gtk
}  // namespace platform
