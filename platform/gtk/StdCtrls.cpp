/*
 * Binds edit boxes and buttons from a form's layout to their GTK widgets in Loaded, after which
 * every accessor reads or drives that widget. A button click sets the form's modal result from the
 * button's own, runs the click handler, then lets the form end its modal loop.
 */
#include "platform/StdCtrls.h"

#include "platform/Application.h"
#include "platform/gtk/FormImpl.h"

namespace platform {

struct TEdit::Impl {
  Gtk::Entry* entry = nullptr;
};

TEdit::TEdit(TForm& owner, std::string name)
    : TComponent(owner, std::move(name)), impl_(std::make_unique<Impl>()) {}

TEdit::~TEdit() = default;

void TEdit::Loaded() { impl_->entry = gtk::LayoutObject<Gtk::Entry>(Owner(), Name()); }

std::string TEdit::Text() const { return impl_->entry->get_text(); }

void TEdit::SetText(const std::string& text) { impl_->entry->set_text(text); }

bool TEdit::Focused() const { return impl_->entry->has_focus(); }

void TEdit::SetFocus() { impl_->entry->grab_focus(); }

struct TBitBtn::Impl {
  Gtk::Button* button = nullptr;
};

TBitBtn::TBitBtn(TForm& owner, std::string name)
    : TComponent(owner, std::move(name)), impl_(std::make_unique<Impl>()) {}

TBitBtn::~TBitBtn() = default;

void TBitBtn::Loaded() {
  impl_->button = gtk::LayoutObject<Gtk::Button>(Owner(), Name());
  impl_->button->signal_clicked().connect([this] { Click(); });
}

std::string TBitBtn::Caption() const { return impl_->button->get_label(); }

void TBitBtn::Click() {
  TForm& form = Owner();
  // mrNone leaves the form's result as it was.
  if (ModalResult != mrNone) form.ModalResult = ModalResult;
  if (OnClick) RunHandler(OnClick);
  // This comes after the handler, so a handler may set form.ModalResult itself.
  gtk::EndModalOnResult(form);
}

bool TBitBtn::Focused() const { return impl_->button->has_focus(); }

}  // namespace platform
