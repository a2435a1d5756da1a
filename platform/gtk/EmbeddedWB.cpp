#include "platform/EmbeddedWB.h"

#include <webkit2/webkit2.h>

#include "platform/SysUtils.h"
#include "platform/gtk/BrowserKeys.h"
#include "platform/gtk/BrowserView.h"
#include "platform/gtk/BrowserWindows.h"
#include "platform/gtk/FormImpl.h"

namespace platform {

struct TEmbeddedWB::Impl {
  WebKitWebView* view = nullptr;
  std::shared_ptr<gtk::BrowserPolicy> policy = std::make_shared<gtk::BrowserPolicy>();
};

TEmbeddedWB::TEmbeddedWB(TForm& owner, std::string name)
    : TComponent(owner, std::move(name)), impl_(std::make_unique<Impl>()) {
  // The view starts its web process at once, so that the engine gets ready while the form is
  // built around it; a page from the form loads only once the form exists.
  impl_->view = WEBKIT_WEB_VIEW(g_object_ref_sink(gtk::NewBrowserView(impl_->policy)));
  impl_->policy->navigated = "about:blank";
  webkit_web_view_load_uri(impl_->view, "about:blank");
}

TEmbeddedWB::~TEmbeddedWB() {
  // The windows it opened ask this component's policy; they end with it.
  gtk::CloseNewWindows();
  impl_->policy->staysInside = nullptr;
  g_object_unref(impl_->view);
}

void TEmbeddedWB::Loaded() {
  auto* area = gtk::LayoutObject<Gtk::Box>(Owner(), Name());
  impl_->policy->staysInside = [this](const std::string& url) {
    return !StaysInside || StaysInside(url);
  };
  // The page never changes the caption: its windows carry the form's.
  impl_->policy->caption = Owner().impl().window->get_title();
  area->pack_start(*gtk::NewBrowserFrame(impl_->view), Gtk::PACK_EXPAND_WIDGET);
  // Keys go to the page from the start, as the user expects of the window.
  gtk_widget_grab_focus(GTK_WIDGET(impl_->view));
}

void TEmbeddedWB::Navigate(const std::string& url) {
  if (!g_uri_is_valid(url.c_str(), G_URI_FLAGS_NONE, nullptr)) {
    throw EOleError("浏览器无法打开网址“" + url + "”");
  }
  impl_->policy->navigated = url;
  webkit_web_view_load_uri(impl_->view, url.c_str());
}

std::string TEmbeddedWB::LocationURL() const {
  const char* uri = webkit_web_view_get_uri(impl_->view);
  return uri ? uri : "";
}

}  // namespace platform
