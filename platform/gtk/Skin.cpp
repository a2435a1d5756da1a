#include <gtkmm.h>

#include "platform/PlatformLayer.h"
#include "platform/Skin.h"
#include "platform/gtk/Resources.h"

namespace platform::layer {

namespace {

std::string DefineColour(const char* name, std::uint32_t rgb) {
  return std::string("@define-color ") + name + " " + HtmlColour(rgb) + ";\n";
}

}  // namespace

void ApplySkin(const TSkin& skin) {
  // The skin's rules name its colours; the colours themselves are the program's, for every
  // platform. A provider for the whole screen reaches every window and popup menu of the
  // program, including the dialogs the browser opens, from the moment each is first drawn.
  std::string css = DefineColour("skin_face", skin.Face) + DefineColour("skin_text", skin.Text) +
                    DefineColour("skin_accent", skin.Accent) +
                    DefineColour("skin_light", skin.Light) +
                    DefineColour("skin_shadow", skin.Shadow);
  gtk::EnsureResources();
  auto rules = Gio::Resource::lookup_data_global(gtk::ResourcePath("skin.css"));
  gsize size = 0;
  const auto* data = static_cast<const char*>(rules->get_data(size));
  css.append(data, size);
  auto provider = Gtk::CssProvider::create();
  provider->load_from_data(css);
  Gtk::StyleContext::add_provider_for_screen(Gdk::Screen::get_default(), provider,
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace platform::layer
