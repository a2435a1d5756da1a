/*
 * Builds a dialog from a page's request: its text, one entry per field, an optional check box, an
 * accept button and an optional reject button. Every response goes through Answer, which gathers
 * the entries and check box, hides the box, calls the answer callback once, then the closed
 * callback. Abandon gives the owner a declined answer when the page goes first.
 */
#include "platform/gtk/PageDialog.h"

#include "platform/gtk/FormWindow.h"

namespace platform::gtk {

namespace {

Gtk::Label* AddText(Gtk::Dialog& dialog, const std::string& words) {
  // Managed widgets belong to the dialog and go with it.
  auto* label = Gtk::manage(new Gtk::Label(words));
  label->set_line_wrap(true);
  label->set_max_width_chars(60);
  label->set_xalign(0);
  label->set_margin_start(12);
  label->set_margin_end(12);
  label->set_margin_top(12);
  label->get_style_context()->add_class("prompt-text");
  dialog.get_content_area()->pack_start(*label, Gtk::PACK_SHRINK);
  return label;
}

// `question` names a field that has no label of its own: a prompt's.
Gtk::Entry* AddEntry(Gtk::Dialog& dialog, const layer::PageDialogField& field,
                     const std::string& question) {
  // The label and its mnemonic exist only for a field with a label of its own.
  Gtk::Label* label = field.label.empty() ? nullptr : AddText(dialog, field.label);
  auto* entry = Gtk::manage(new Gtk::Entry());
  entry->set_text(field.text);
  // Enter in an entry gives the default response, OK.
  entry->set_activates_default(true);
  entry->set_margin_start(12);
  entry->set_margin_end(12);
  entry->set_margin_top(6);
  if (field.secret) {
    entry->set_visibility(false);
    entry->set_input_purpose(Gtk::INPUT_PURPOSE_PASSWORD);
  }
  if (label) label->set_mnemonic_widget(*entry);
  entry->get_accessible()->set_name(field.label.empty() ? question : field.label);
  dialog.get_content_area()->pack_start(*entry, Gtk::PACK_SHRINK);
  return entry;
}

}  // namespace

PageDialogWindow::PageDialogWindow(const layer::PageDialog& request, Gtk::Window* owner,
                                   Answered answered, std::function<void(PageDialogWindow*)> closed)
    : Gtk::Dialog(request.title), answered_(std::move(answered)), closed_(std::move(closed)) {
  set_resizable(false);
  // Wide enough for its title and the check box, whatever the page says.
  set_size_request(Scaled(360), -1);
  get_style_context()->add_class("prompt");
  if (owner) {
    set_transient_for(*owner);
    set_position(Gtk::WIN_POS_CENTER_ON_PARENT);
  }
  AddText(*this, request.text);
  for (const auto& field : request.fields) {
    // The request's text names the entries that have no label, for a screen reader.
    entries_.push_back(AddEntry(*this, field, request.text));
  }
  if (!request.stopOffer.empty()) {
    stop_ = Gtk::manage(new Gtk::CheckButton(request.stopOffer));
    stop_->set_margin_start(12);
    stop_->set_margin_top(6);
    get_content_area()->pack_start(*stop_, Gtk::PACK_SHRINK);
  }
  if (!request.reject.empty()) add_button(request.reject, Gtk::RESPONSE_CANCEL);
  // The accept button takes the focus unless there is an entry; the first entry takes it once
  // everything is shown.
  add_button(request.accept, Gtk::RESPONSE_OK)->grab_focus();
  set_default_response(Gtk::RESPONSE_OK);
  show_all();
  if (!entries_.empty()) entries_.front()->grab_focus();
  // The close box declines, as Esc does.
  signal_response().connect([this](int response) { Answer(response == Gtk::RESPONSE_OK); });
}

void PageDialogWindow::Abandon() { Answer(false); }

void PageDialogWindow::Answer(bool accepted) {
  // Emptied after the first answer, so later responses, or Abandon after the user answered, do
  // nothing.
  if (!answered_) return;
  layer::PageDialogAnswer answer;
  answer.accepted = accepted;
  for (Gtk::Entry* entry : entries_) answer.fields.push_back(entry->get_text());
  answer.stop = stop_ && stop_->get_active();
  // Answered once: the page may show its next box from inside the answer.
  const Answered answered = std::move(answered_);
  answered_ = nullptr;
  hide();
  answered(answer);
  // Called last because the owner may let the box go; nothing uses this after it.
  if (closed_) closed_(this);
}

}  // namespace platform::gtk
