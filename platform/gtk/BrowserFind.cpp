/*
 * A search bar bound to one web view's find controller. Typing searches; Enter or the next button
 * goes forward; Shift+Enter or the previous button goes back; Escape or the close button ends the
 * search. The controller's found and not-found signals come back to Found, which shows the count.
 */
#include "platform/gtk/BrowserFind.h"

#include <string>

#include "platform/browser/Texts.h"

namespace platform::gtk {

namespace {

const auto kOptions = static_cast<guint32>(WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE) |
                      static_cast<guint32>(WEBKIT_FIND_OPTIONS_WRAP_AROUND);
// The largest count the controller is asked to report for one search.
const guint kMaxMatches = 1000;

}  // namespace

FindBar::FindBar(WebKitWebView* view)
    : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 4),
      view_(view),
      finder_(WEBKIT_FIND_CONTROLLER(g_object_ref(webkit_web_view_get_find_controller(view)))) {
  get_style_context()->add_class("find-bar");
  set_border_width(2);
  entry_.set_placeholder_text(browser::text::kFindInPage);
  entry_.get_accessible()->set_name(browser::text::kFindInPage);
  entry_.set_width_chars(24);
  pack_start(entry_, Gtk::PACK_SHRINK);
  pack_start(previous_, Gtk::PACK_SHRINK);
  pack_start(next_, Gtk::PACK_SHRINK);
  pack_start(result_, Gtk::PACK_SHRINK);
  pack_end(close_, Gtk::PACK_SHRINK);
  show_all_children();
  // This is set after the children are shown, so they stay visible. A show_all on a parent no
  // longer shows the bar itself, so it appears only through Open.
  set_no_show_all(true);

  entry_.signal_search_changed().connect([this] { Search(); });
  entry_.signal_activate().connect([this] { webkit_find_controller_search_next(finder_); });
  // Connected ahead of the entry's own handler, so Escape closes the bar first.
  entry_.signal_key_press_event().connect(
      [this](GdkEventKey* key) {
        if (key->keyval == GDK_KEY_Escape) {
          Close();
          return true;
        }
        // Plain Enter falls through to activate, which goes forward; with Shift it is taken here
        // to go back.
        if ((key->keyval == GDK_KEY_Return || key->keyval == GDK_KEY_KP_Enter) &&
            (key->state & GDK_SHIFT_MASK)) {
          webkit_find_controller_search_previous(finder_);
          return true;
        }
        return false;
      },
      false);
  previous_.signal_clicked().connect([this] { webkit_find_controller_search_previous(finder_); });
  next_.signal_clicked().connect([this] { webkit_find_controller_search_next(finder_); });
  close_.signal_clicked().connect([this] { Close(); });

  g_signal_connect(finder_, "found-text",
                   G_CALLBACK(+[](WebKitFindController*, guint matches, gpointer bar) {
                     static_cast<FindBar*>(bar)->Found(matches);
                   }),
                   this);
  g_signal_connect(finder_, "failed-to-find-text",
                   G_CALLBACK(+[](WebKitFindController*, gpointer bar) {
                     static_cast<FindBar*>(bar)->Found(0);
                   }),
                   this);
}

FindBar::~FindBar() {
  // Handlers are disconnected before the unref, so the controller can no longer call into a
  // destroyed bar.
  g_signal_handlers_disconnect_by_data(finder_, this);
  g_object_unref(finder_);
}

void FindBar::Open() {
  show();
  entry_.grab_focus();
  entry_.select_region(0, -1);
}

void FindBar::Close() {
  webkit_find_controller_search_finish(finder_);
  result_.set_text("");
  hide();
  gtk_widget_grab_focus(GTK_WIDGET(view_));
}

void FindBar::Search() {
  const std::string text = entry_.get_text();
  // An empty entry ends the search and clears the count instead of searching for nothing.
  if (text.empty()) {
    webkit_find_controller_search_finish(finder_);
    result_.set_text("");
    return;
  }
  webkit_find_controller_search(finder_, text.c_str(), kOptions, kMaxMatches);
}

void FindBar::Found(unsigned matches) {
  result_.set_text(matches ? browser::text::Found(matches) : browser::text::kNotFound);
}

}  // namespace platform::gtk
