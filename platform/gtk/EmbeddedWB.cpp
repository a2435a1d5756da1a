#include "platform/EmbeddedWB.h"

#include <webkit2/webkit2.h>

#include "platform/SysUtils.h"
#include "platform/gtk/FormImpl.h"

namespace platform {

struct TEmbeddedWB::Impl {
  WebKitWebView* view = nullptr;
};

TEmbeddedWB::TEmbeddedWB(TForm& owner, std::string name)
    : TComponent(owner, std::move(name)), impl_(std::make_unique<Impl>()) {}

TEmbeddedWB::~TEmbeddedWB() = default;

void TEmbeddedWB::Loaded() {
  auto* area = gtk::LayoutObject<Gtk::Box>(Owner(), Name());
  impl_->view = WEBKIT_WEB_VIEW(webkit_web_view_new());
  // Pages of the service run their scripts and load their images and media, with nothing
  // blocked.
  WebKitSettings* settings = webkit_web_view_get_settings(impl_->view);
  webkit_settings_set_enable_javascript(settings, TRUE);
  webkit_settings_set_auto_load_images(settings, TRUE);
  webkit_settings_set_enable_media(settings, TRUE);
  Gtk::Widget* view = Glib::wrap(GTK_WIDGET(impl_->view));
  view->set_hexpand(true);
  view->set_vexpand(true);
  area->pack_start(*view, Gtk::PACK_EXPAND_WIDGET);
  view->show();
}

void TEmbeddedWB::Navigate(const std::string& url) {
  if (!impl_->view || !g_uri_is_valid(url.c_str(), G_URI_FLAGS_NONE, nullptr)) {
    throw EOleError("浏览器无法打开网址“" + url + "”");
  }
  webkit_web_view_load_uri(impl_->view, url.c_str());
}

std::string TEmbeddedWB::LocationURL() const {
  const char* uri = impl_->view ? webkit_web_view_get_uri(impl_->view) : nullptr;
  return uri ? uri : "";
}

}  // namespace platform
