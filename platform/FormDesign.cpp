/*
 * Looks up designs by name, taking the first match in declaration order and raising
 * std::logic_error when none matches, and derives the order that Tab visits controls in.
 */
#include "platform/FormDesign.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

const TControlDesign& ControlDesign(const TFormDesign& form, const std::string& name) {
  for (const TControlDesign& control : form.Controls) {
    if (control.Name == name) return control;
  }
  throw std::logic_error("form " + form.Name + " has no control " + name);
}

const TMenuItemDesign& MenuItemDesign(const TFormDesign& form, const std::string& name) {
  for (const TPopupMenuDesign& menu : form.PopupMenus) {
    for (const TMenuItemDesign& item : menu.Items) {
      if (item.Name == name) return item;
    }
  }
  throw std::logic_error("form " + form.Name + " has no menu item " + name);
}

namespace {

// Takes the parent's children that have a TabOrder of 0 or more and stable-sorts them, so equal
// orders keep declaration order. A panel's place is filled by its own children, recursively. Edit
// A (0), panel P (1) holding B (0), and button C (2) give A, B, C. A panel with TabOrder -1 drops
// its children as well.
void AppendTabStops(const TFormDesign& form, const std::string& parent,
                    std::vector<std::string>& order) {
  std::vector<const TControlDesign*> children;
  for (const TControlDesign& control : form.Controls) {
    if (control.Parent == parent && control.TabOrder >= 0) children.push_back(&control);
  }
  std::stable_sort(children.begin(), children.end(),
                   [](const auto* a, const auto* b) { return a->TabOrder < b->TabOrder; });
  for (const TControlDesign* control : children) {
    if (control->Kind == TControlKind::ckPanel) {
      AppendTabStops(form, control->Name, order);
    } else {
      order.push_back(control->Name);
    }
  }
}

}  // namespace

std::vector<std::string> TabOrder(const TFormDesign& form) {
  std::vector<std::string> order;
  AppendTabStops(form, "", order);
  return order;
}

}  // namespace platform
