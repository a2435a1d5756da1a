/*
 * Builds and runs a modal message box in place: owned by the active or main window when there is
 * one, else centred on screen, with a stop or information icon by the flags. OK is always offered
 * and Cancel only with mbOKCancel. Only the OK response yields idOK; Cancel, Esc and the close box
 * all give idCancel.
 */
#include <gtkmm.h>

#include "platform/Dialogs.h"
#include "platform/PlatformLayer.h"
#include "platform/gtk/FormWindow.h"
#include "platform/gtk/Resources.h"

namespace platform::layer {

int ShowMessageBox(const std::string& text, const std::string& caption, int flags) {
  gtk::EnsureResources();
  Gtk::Dialog dialog(caption, true);
  dialog.set_resizable(false);
  dialog.get_style_context()->add_class("prompt");
  if (Gtk::Window* owner = gtk::OwnerWindow()) {
    dialog.set_transient_for(*owner);
    dialog.set_position(Gtk::WIN_POS_CENTER_ON_PARENT);
  } else {
    dialog.set_position(Gtk::WIN_POS_CENTER);
  }

  // Masking and comparing with the whole flag means every bit of mbIconStop must be set.
  const bool stop = (flags & mbIconStop) == mbIconStop;
  Gtk::Image icon(Gdk::Pixbuf::create_from_resource(
      gtk::ResourcePath(stop ? "icons/stop.png" : "icons/information.png")));
  icon.set_valign(Gtk::ALIGN_START);
  Gtk::Label label(text);
  label.set_line_wrap(true);
  // Long text wraps at about 60 characters instead of widening the box.
  label.set_max_width_chars(60);
  label.set_xalign(0);
  label.set_selectable(false);
  label.get_style_context()->add_class("prompt-text");
  Gtk::Box row(Gtk::ORIENTATION_HORIZONTAL, 12);
  row.set_border_width(12);
  row.pack_start(icon, Gtk::PACK_SHRINK);
  row.pack_start(label, Gtk::PACK_EXPAND_WIDGET);
  dialog.get_content_area()->pack_start(row, Gtk::PACK_EXPAND_WIDGET);

  // OK is the default and starts with the focus, so Enter accepts.
  Gtk::Button* ok = dialog.add_button("确定", Gtk::RESPONSE_OK);
  if ((flags & mbOKCancel) == mbOKCancel) dialog.add_button("取消", Gtk::RESPONSE_CANCEL);
  dialog.set_default_response(Gtk::RESPONSE_OK);
  ok->set_can_default(true);
  ok->grab_default();
  ok->grab_focus();
  dialog.show_all();
  // run blocks in its own loop until a response arrives, then the stack-held dialog goes with the
  // function.
  return dialog.run() == Gtk::RESPONSE_OK ? idOK : idCancel;
}

}  // namespace platform::layer
