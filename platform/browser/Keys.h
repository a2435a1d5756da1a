// The keys people expect of a browser, as a table: each row a key with its modifiers and the
// action it starts. A platform translates its key events into these keys.
#pragma once

#include <optional>
#include <vector>

namespace platform::browser {

enum class Key {
  kF5,
  kR,
  kF,
  kP,
  kLeft,
  kRight,
  kPlus,
  kEqual,
  kMinus,
  kZero,
  kKeypadAdd,
  kKeypadSubtract,
  kKeypadZero,
  kKeypadLeft,
  kKeypadRight,
};

enum Modifier : unsigned { kNoModifier = 0, kControl = 1, kAlt = 2, kShift = 4, kSuper = 8 };

enum class BrowserAction { kReload, kBack, kForward, kZoomIn, kZoomOut, kZoomReset, kFind, kPrint };

struct KeyBinding {
  unsigned modifiers;
  Key key;
  BrowserAction action;
};

extern const std::vector<KeyBinding> BrowserKeys;

// The action of a key pressed with `modifiers`, if any. Shift with Control counts as Control
// alone: on many layouts the plus key needs Shift.
std::optional<BrowserAction> ActionForKey(unsigned modifiers, Key key);

// The zoom level after one step in `direction` (+1 in, -1 out, 0 back to 100 %): the steps of
// common browsers, so that zooming lands where people expect.
double NextZoomLevel(double level, int direction);

}  // namespace platform::browser
