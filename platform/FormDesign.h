// What a form holds, stated once for every platform: its window, its controls with their bounds,
// captions, fonts and tab order, its menus and its status bar's panels. Sizes are designed at
// 96 dpi; each platform scales them to its desktop and realises the rest in its own toolkit.
#pragma once

#include <string>
#include <vector>

#include "platform/Graphics.h"

namespace platform {

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TPosition { poDesigned, poDesktopCenter };

// How a control sits in its parent: at its designed bounds, or filling the parent's client area
// (what the aligned controls below leave), or along its bottom edge at its designed height.
enum class TAlign { alNone, alClient, alBottom };

enum class TControlKind {
  ckBrowser,    // the area a browser component shows its pages in
  ckStatusBar,  // a row of fixed-width text panels
  ckPanel,      // a bevelled area that holds other controls
  ckLabel,
  ckEdit,
  ckBitBtn,  // a button with a glyph
};

enum class TBevel { bvNone, bvLowered, bvRaised };

// The glyph a button shows: none, or the platform's own picture for that kind of button.
enum class TGlyph { glNone, glOK, glIgnore };

struct TStatusPanelDesign {
  int Width = 0;
  std::string Text;
};

struct TControlDesign {
  std::string Name;
  TControlKind Kind = TControlKind::ckLabel;
  std::string Parent;  // a panel's name; empty for the form itself
  TRect Bounds;
  TAlign Align = TAlign::alNone;
  std::string Caption;
  int TabOrder = -1;  // -1: takes no focus
  bool ParentFont = true;
  TFont Font;  // used when ParentFont is false
  TGlyph Glyph = TGlyph::glNone;
  TBevel BevelInner = TBevel::bvNone;
  TBevel BevelOuter = TBevel::bvNone;
  std::string FocusControl;  // the field a label names: screen readers and its accelerator use it
  std::vector<TStatusPanelDesign> Panels;
};

// A popup menu and its items; an item captioned "-" is a separator.
struct TMenuItemDesign {
  std::string Name;
  std::string Caption;
};
struct TPopupMenuDesign {
  std::string Name;
  std::vector<TMenuItemDesign> Items;
};

struct TFormDesign {
  std::string Name;
  std::string Caption;
  int Left = 0;
  int Top = 0;
  // A form states either its outer size, frame included, or the size inside its frame.
  int Width = 0;
  int Height = 0;
  int ClientWidth = 0;
  int ClientHeight = 0;
  // Enforced on every resize, also when maximised on a smaller screen; 0 for none.
  int MinWidth = 0;
  int MinHeight = 0;
  TWindowState WindowState = TWindowState::wsNormal;
  TPosition Position = TPosition::poDesigned;
  TColor Color = clBtnFace;
  TFont Font;
  // In the order the form declares them; the tab order decides the focus order.
  std::vector<TControlDesign> Controls;
  std::vector<TPopupMenuDesign> PopupMenus;
};

// The design of the control or menu item of that name; a name the design lacks is a fault of the
// program, raised as std::logic_error.
const TControlDesign& ControlDesign(const TFormDesign& form, const std::string& name);
const TMenuItemDesign& MenuItemDesign(const TFormDesign& form, const std::string& name);

// The controls that Tab visits, in order: the form's by their tab order, a panel's children in
// the panel's place (the panel itself takes no focus). A browser area and a status bar are stops
// too: F6 moves between them, as it moves between the parts of a browser's window.
std::vector<std::string> TabOrder(const TFormDesign& form);

}  // namespace platform
