/*
 * Turns a key with its modifiers into a browser action by a linear scan of the BrowserKeys table,
 * and moves a zoom level one step along a fixed ladder of levels. A key matches only a row with
 * exactly its modifier set, and zoom steps stop at the ladder's ends.
 */
#include "platform/browser/Keys.h"

#include <algorithm>
#include <iterator>

namespace platform::browser {

const std::vector<KeyBinding> BrowserKeys = {
    {kNoModifier, Key::kF5, BrowserAction::kReload},
    {kControl, Key::kR, BrowserAction::kReload},
    {kAlt, Key::kLeft, BrowserAction::kBack},
    {kAlt, Key::kKeypadLeft, BrowserAction::kBack},
    {kAlt, Key::kRight, BrowserAction::kForward},
    {kAlt, Key::kKeypadRight, BrowserAction::kForward},
    {kControl, Key::kPlus, BrowserAction::kZoomIn},
    {kControl, Key::kEqual, BrowserAction::kZoomIn},
    {kControl, Key::kKeypadAdd, BrowserAction::kZoomIn},
    {kControl, Key::kMinus, BrowserAction::kZoomOut},
    {kControl, Key::kKeypadSubtract, BrowserAction::kZoomOut},
    {kControl, Key::kZero, BrowserAction::kZoomReset},
    {kControl, Key::kKeypadZero, BrowserAction::kZoomReset},
    {kControl, Key::kF, BrowserAction::kFind},
    {kControl, Key::kP, BrowserAction::kPrint},
};

std::optional<BrowserAction> ActionForKey(unsigned modifiers, Key key) {
  // Only this one pair is folded: Control+Shift+Plus zooms in, but Alt+Shift+Left matches no row.
  if (modifiers == (kControl | kShift)) modifiers = kControl;
  for (const KeyBinding& binding : BrowserKeys) {
    if (binding.modifiers == modifiers && binding.key == key) return binding.action;
  }
  return std::nullopt;
}

double NextZoomLevel(double level, int direction) {
  static const double kSteps[] = {0.3,  0.5, 0.67, 0.8, 0.9, 1.0, 1.1,
                                  1.25, 1.5, 1.75, 2.0, 2.5, 3.0};
  if (direction > 0) {
    // This takes the first step strictly above the level, and the tolerance lets a level a
    // rounding error below a step count as that step. From 1.0 it gives 1.1 and from 1.05 it gives
    // 1.1; at 3.0 there is none, so the level stays.
    const auto* step = std::upper_bound(std::begin(kSteps), std::end(kSteps), level + 1e-6);
    return step != std::end(kSteps) ? *step : level;
  }
  if (direction < 0) {
    // This takes the first step at or above the level, then goes one back. From 1.0 it gives 0.9;
    // at 0.3 nothing lies below, so the level stays.
    const auto* step = std::lower_bound(std::begin(kSteps), std::end(kSteps), level - 1e-6);
    return step != std::begin(kSteps) ? *(step - 1) : level;
  }
  return 1.0;
}

}  // namespace platform::browser
