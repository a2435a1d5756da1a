/*
 * Turns a view's key presses and Control-wheel scrolls into calls of its rules, and tells the
 * rules of every real click and key. KeyOf and ModifiersOf map GDK values to the browser's own Key
 * and modifier flags. A key the rules do not take, or one that does not map, goes on to the page.
 */
#include <gtkmm.h>
#include <webkit2/webkit2.h>

#include <optional>

#include "platform/browser/Keys.h"
#include "platform/gtk/BrowserEvents.h"
#include "platform/gtk/BrowserView.h"

namespace platform::gtk {

namespace {

using browser::Key;

std::optional<Key> KeyOf(guint keyval) {
  // The key is lowered first, so Shift+R arrives as GDK_KEY_r and gives kR; only the listed keys
  // map to a Key.
  switch (gdk_keyval_to_lower(keyval)) {
    case GDK_KEY_F5:
      return Key::kF5;
    case GDK_KEY_r:
      return Key::kR;
    case GDK_KEY_f:
      return Key::kF;
    case GDK_KEY_p:
      return Key::kP;
    case GDK_KEY_Left:
      return Key::kLeft;
    case GDK_KEY_Right:
      return Key::kRight;
    case GDK_KEY_plus:
      return Key::kPlus;
    case GDK_KEY_equal:
      return Key::kEqual;
    case GDK_KEY_minus:
      return Key::kMinus;
    case GDK_KEY_0:
      return Key::kZero;
    case GDK_KEY_KP_Add:
      return Key::kKeypadAdd;
    case GDK_KEY_KP_Subtract:
      return Key::kKeypadSubtract;
    case GDK_KEY_KP_0:
      return Key::kKeypadZero;
    case GDK_KEY_KP_Left:
      return Key::kKeypadLeft;
    case GDK_KEY_KP_Right:
      return Key::kKeypadRight;
    default:
      break;
  }
  return std::nullopt;
}

unsigned ModifiersOf(guint state) {
  unsigned modifiers = browser::kNoModifier;
  if (state & GDK_CONTROL_MASK) modifiers |= browser::kControl;
  if (state & GDK_MOD1_MASK) modifiers |= browser::kAlt;
  if (state & GDK_SHIFT_MASK) modifiers |= browser::kShift;
  if (state & GDK_SUPER_MASK) modifiers |= browser::kSuper;
  return modifiers;
}

bool OnKey(BrowserView& view, const GdkEventKey* event) {
  const auto key = KeyOf(event->keyval);
  // Keys that do not map return false without asking the rules.
  return key && view.Rules().KeyPressed(view, ModifiersOf(event->state), *key);
}

bool OnScroll(BrowserView& view, const GdkEventScroll* scroll) {
  // Without Control the event goes on, and the page scrolls.
  if (!(scroll->state & GDK_CONTROL_MASK)) return false;
  int direction = 0;
  if (scroll->direction == GDK_SCROLL_UP ||
      (scroll->direction == GDK_SCROLL_SMOOTH && scroll->delta_y < 0)) {
    direction = +1;
  } else if (scroll->direction == GDK_SCROLL_DOWN ||
             (scroll->direction == GDK_SCROLL_SMOOTH && scroll->delta_y > 0)) {
    direction = -1;
  }
  // With Control the event is always consumed. A horizontal or zero-delta smooth scroll leaves
  // direction at 0 and still reaches ZoomWheel.
  view.Rules().ZoomWheel(view, direction);
  return true;
}

}  // namespace

void WatchKeys(BrowserView& view) {
  Gtk::Widget* page = Glib::wrap(GTK_WIDGET(view.View()));
  // Only a real click or key reaches these, never a page's script: each lets the page take one
  // step outside the program.
  view.Track(page->signal_button_press_event().connect(
      [&view](GdkEventButton*) {
        view.Rules().UserInput();
        // Returning false lets the same event go on to the handlers below and to the page.
        return false;
      },
      false));
  view.Track(page->signal_key_press_event().connect(
      [&view](GdkEventKey*) {
        view.Rules().UserInput();
        return false;
      },
      false));
  // The view's own handler would hand every key to the page; these come first, and the frame
  // sees the keys its find bar leaves.
  const auto keys = [&view](GdkEventKey* event) { return OnKey(view, event); };
  // Connected after the user-input handler, so it runs second; both run before the view's own
  // handler.
  view.Track(page->signal_key_press_event().connect(keys, false));
  view.Frame().signal_key_press_event().connect(keys, false);
  view.Track(page->signal_scroll_event().connect(
      [&view](GdkEventScroll* scroll) { return OnScroll(view, scroll); }, false));
}

}  // namespace platform::gtk
