// The fonts and colours a form's design gives its window and controls, as style rules.
#pragma once

#include <string>

#include "platform/FormDesign.h"

namespace platform::gtk {

// The rules for the form's window (named as the form) and its controls (named as they are).
std::string FormStyleSheet(const TFormDesign& form);

// Applies the form's rules to every window of the program, once per form.
void StyleForm(const TFormDesign& form);

}  // namespace platform::gtk
