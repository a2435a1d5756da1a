#include "platform/SkinData.h"

#include <gtkmm.h>

#include "platform/gtk/Resources.h"

namespace platform {

TSkinData::TSkinData(TForm& owner, std::string name) : TComponent(owner, std::move(name)) {}

TSkinData::~TSkinData() = default;

void TSkinData::Loaded() {
  // A provider for the whole screen reaches every window and popup menu of the program,
  // including the dialogs the browser opens, from the moment each is first drawn.
  auto skin = Gtk::CssProvider::create();
  skin->load_from_resource(gtk::ResourcePath("skin.css"));
  Gtk::StyleContext::add_provider_for_screen(Gdk::Screen::get_default(), skin,
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  active_ = true;
}

}  // namespace platform
