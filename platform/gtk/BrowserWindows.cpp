#include "platform/gtk/BrowserWindows.h"

#include <gtkmm.h>

#include <set>

#include "platform/gtk/BrowserKeys.h"
#include "platform/gtk/BrowserNavigation.h"
#include "platform/gtk/BrowserView.h"

namespace platform::gtk {

namespace {

const char* const kWindowKey = "quovasta-window";
const int kDefaultWidth = 800;
const int kDefaultHeight = 600;

std::set<Gtk::Window*>& OpenWindows() {
  static std::set<Gtk::Window*> windows;
  return windows;
}

void Destroy(Gtk::Window* window) {
  if (OpenWindows().erase(window) == 0) return;
  // Not inside the view's own signal: the window and its view go once control is back.
  Glib::signal_idle().connect_once([window] { delete window; });
}

void OnReadyToShow(WebKitWebView* view, gpointer data) {
  auto* window = static_cast<Gtk::Window*>(data);
  GdkRectangle geometry = {0, 0, 0, 0};
  webkit_window_properties_get_geometry(webkit_web_view_get_window_properties(view), &geometry);
  window->set_default_size(geometry.width > 0 ? geometry.width : kDefaultWidth,
                           geometry.height > 0 ? geometry.height : kDefaultHeight);
  window->show();
  window->present();
}

void OnClose(WebKitWebView*, gpointer data) { Destroy(static_cast<Gtk::Window*>(data)); }

GtkWidget* OnCreate(WebKitWebView* view, WebKitNavigationAction* action, gpointer) {
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const auto policy = PolicyOf(view);
  // A window for nothing yet (about:blank) stays inside: the page fills it by script.
  if (uri && *uri) {
    switch (Judge(view, action)) {
      case Destination::Inside:
        break;
      case Destination::DefaultBrowser:
        OpenInDefaultBrowser(uri);
        return nullptr;
      case Destination::Nowhere:
        return nullptr;
    }
  }
  auto* related = WEBKIT_WEB_VIEW(webkit_web_view_new_with_related_view(view));
  SetUpBrowserView(related, policy);

  auto* window = new Gtk::Window();
  window->get_style_context()->add_class("form");
  window->set_title(policy ? policy->caption : "");
  window->add(*NewBrowserFrame(related));
  // The close box asks the page first, as its own window.close() would.
  window->signal_delete_event().connect([related](GdkEventAny*) {
    webkit_web_view_try_close(related);
    return true;
  });
  OpenWindows().insert(window);
  g_object_set_data(G_OBJECT(related), kWindowKey, window);
  g_signal_connect(related, "ready-to-show", G_CALLBACK(OnReadyToShow), window);
  g_signal_connect(related, "close", G_CALLBACK(OnClose), window);
  return GTK_WIDGET(related);
}

}  // namespace

void WatchNewWindows(WebKitWebView* view) {
  g_signal_connect(view, "create", G_CALLBACK(OnCreate), nullptr);
}

bool CloseIfBlank(WebKitWebView* view) {
  auto* window = static_cast<Gtk::Window*>(g_object_get_data(G_OBJECT(view), kWindowKey));
  if (!window || !OpenWindows().count(window)) return false;
  // A download never commits a page, so a window that has shown none opened only for it.
  if (webkit_back_forward_list_get_current_item(webkit_web_view_get_back_forward_list(view))) {
    return false;
  }
  Destroy(window);
  return true;
}

void CloseNewWindows() {
  for (Gtk::Window* window : std::set<Gtk::Window*>(OpenWindows())) {
    OpenWindows().erase(window);
    delete window;
  }
}

}  // namespace platform::gtk
