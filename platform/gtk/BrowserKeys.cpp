#include "platform/gtk/BrowserKeys.h"

#include <algorithm>
#include <iterator>

#include "platform/gtk/BrowserFind.h"

namespace platform::gtk {

namespace {

// The zoom steps of common browsers, so that Ctrl+plus and Ctrl+minus land where people expect.
const double kZoomSteps[] = {0.3, 0.5, 0.67, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

void Zoom(WebKitWebView* view, int direction) {
  const double now = webkit_web_view_get_zoom_level(view);
  double next = now;
  if (direction > 0) {
    const auto* step = std::upper_bound(std::begin(kZoomSteps), std::end(kZoomSteps), now + 1e-6);
    if (step != std::end(kZoomSteps)) next = *step;
  } else if (direction < 0) {
    const auto* step = std::lower_bound(std::begin(kZoomSteps), std::end(kZoomSteps), now - 1e-6);
    if (step != std::begin(kZoomSteps)) next = *(step - 1);
  } else {
    next = 1.0;
  }
  webkit_web_view_set_zoom_level(view, next);
}

// The print dialog for the page, over the view's window.
void PrintPage(WebKitWebView* view) {
  WebKitPrintOperation* operation = webkit_print_operation_new(view);
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  webkit_print_operation_run_dialog(operation,
                                    GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr);
  g_object_unref(operation);
}

bool OnKey(WebKitWebView* view, FindBar* find, GdkEventKey* key) {
  const auto modifiers =
      key->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SHIFT_MASK | GDK_SUPER_MASK);
  const bool ctrl =
      modifiers == GDK_CONTROL_MASK || modifiers == (GDK_CONTROL_MASK | GDK_SHIFT_MASK);
  const bool alt = modifiers == GDK_MOD1_MASK;
  const guint keyval = gdk_keyval_to_lower(key->keyval);
  if ((keyval == GDK_KEY_F5 && !modifiers) || (ctrl && keyval == GDK_KEY_r)) {
    webkit_web_view_reload(view);
  } else if (alt && (keyval == GDK_KEY_Left || keyval == GDK_KEY_KP_Left)) {
    webkit_web_view_go_back(view);
  } else if (alt && (keyval == GDK_KEY_Right || keyval == GDK_KEY_KP_Right)) {
    webkit_web_view_go_forward(view);
  } else if (ctrl &&
             (keyval == GDK_KEY_plus || keyval == GDK_KEY_equal || keyval == GDK_KEY_KP_Add)) {
    Zoom(view, +1);
  } else if (ctrl && (keyval == GDK_KEY_minus || keyval == GDK_KEY_KP_Subtract)) {
    Zoom(view, -1);
  } else if (ctrl && (keyval == GDK_KEY_0 || keyval == GDK_KEY_KP_0)) {
    Zoom(view, 0);
  } else if (ctrl && keyval == GDK_KEY_f) {
    find->Open();
  } else if (ctrl && keyval == GDK_KEY_p) {
    PrintPage(view);
  } else {
    return false;
  }
  return true;
}

}  // namespace

Gtk::Widget* NewBrowserFrame(WebKitWebView* view) {
  auto* frame = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
  auto* find = Gtk::manage(new FindBar(view));
  Gtk::Widget* page = Glib::wrap(GTK_WIDGET(view));
  page->set_hexpand(true);
  page->set_vexpand(true);
  frame->pack_start(*page, Gtk::PACK_EXPAND_WIDGET);
  frame->pack_end(*find, Gtk::PACK_SHRINK);
  page->show();
  frame->show();

  // The view's own handler would hand every key to the page; these come first, and the frame
  // sees the keys its find bar leaves.
  const auto keys = [view, find](GdkEventKey* key) { return OnKey(view, find, key); };
  page->signal_key_press_event().connect(keys, false);
  frame->signal_key_press_event().connect(keys, false);
  page->signal_scroll_event().connect(
      [view](GdkEventScroll* scroll) {
        if (!(scroll->state & GDK_CONTROL_MASK)) return false;
        if (scroll->direction == GDK_SCROLL_UP ||
            (scroll->direction == GDK_SCROLL_SMOOTH && scroll->delta_y < 0)) {
          Zoom(view, +1);
        } else if (scroll->direction == GDK_SCROLL_DOWN ||
                   (scroll->direction == GDK_SCROLL_SMOOTH && scroll->delta_y > 0)) {
          Zoom(view, -1);
        }
        return true;
      },
      false);
  return frame;
}

}  // namespace platform::gtk
