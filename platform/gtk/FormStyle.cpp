#include "platform/gtk/FormStyle.h"

#include <gtkmm.h>

#include <cstdio>
#include <set>

#include "platform/Skin.h"

namespace platform::gtk {

namespace {

// The faces that designs name are Windows faces; these stand in for them here, with a CJK face
// for the Chinese characters.
std::string Families(const std::string& face) {
  const char* const cjk = "\"WenQuanYi Micro Hei\", sans-serif";
  if (face == "MS Sans Serif") return std::string("\"Liberation Sans Narrow\", ") + cjk;
  if (face == "宋体") return std::string("\"SimSun\", ") + cjk;
  return "\"" + face + "\", " + cjk;
}

// A negative height is the characters' height in pixels at 96 dpi; as points it scales with the
// desktop's resolution.
std::string FontRules(const TFont& font) {
  char size[32];
  std::snprintf(size, sizeof size, "%gpt", (font.Height < 0 ? -font.Height : font.Height) * 0.75);
  return "font-family: " + Families(font.Name) + "; font-size: " + size +
         "; color: " + HtmlColour(SkinColour(ProgramSkin, font.Color)) + ";";
}

}  // namespace

std::string FormStyleSheet(const TFormDesign& form) {
  const std::string window = "#" + form.Name;
  std::string css =
      window + " { background-color: " + HtmlColour(SkinColour(ProgramSkin, form.Color)) + "; }\n";
  css += window + " label, " + window + " .statusbar { " + FontRules(form.Font) + " }\n";
  for (const TControlDesign& control : form.Controls) {
    if (control.ParentFont) continue;
    const std::string name = window + " #" + control.Name;
    css += name + ", " + name + " label { " + FontRules(control.Font) + " }\n";
  }
  return css;
}

void StyleForm(const TFormDesign& form) {
  static std::set<std::string> styled;
  if (!styled.insert(form.Name).second) return;
  auto provider = Gtk::CssProvider::create();
  provider->load_from_data(FormStyleSheet(form));
  Gtk::StyleContext::add_provider_for_screen(Gdk::Screen::get_default(), provider,
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace platform::gtk
