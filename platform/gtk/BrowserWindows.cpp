/*
 * Handles pages that ask for a new window. The opener's create signal builds a related view inside
 * a PageWindow and records the window with the opener's rules in a process-wide registry. It is
 * shown only when the engine signals ready-to-show, sized by the rules from the page's request,
 * the opener's size and the screen. A window leaves the registry when the page closes it, when
 * only a download came of it, or when its rules' main view goes; only registered windows are ever
 * deleted, so one cannot be deleted twice.
 */
#include "platform/gtk/BrowserWindows.h"

#include <gtkmm.h>

#include <map>
#include <memory>

#include "platform/gtk/BrowserEvents.h"
#include "platform/gtk/BrowserView.h"

namespace platform::gtk {

namespace {

// A window of the program around a view a page opened.
struct PageWindow {
  // The wrapper sinks the related view's floating reference and sends its events to the opener's
  // rules.
  PageWindow(WebKitWebView* related, browser::BrowserRules& rules)
      : view(std::make_unique<BrowserView>(related, rules)) {}
  ~PageWindow() {
    // Drops the ready-to-show, close and title handlers, which were connected with this window as
    // their data.
    g_signal_handlers_disconnect_by_data(view->View(), this);
    // The rules are fetched before the view goes, since they are reached through it; WindowClosed
    // runs after the view is destroyed.
    browser::BrowserRules& rules = view->Rules();
    view.reset();
    rules.WindowClosed();
  }

  Gtk::Window window;
  std::unique_ptr<BrowserView> view;
  // Where the page that opened it was, when it was opened.
  browser::WindowSize opener{0, 0};
  browser::WindowSize screen{0, 0};
};

// Maps each live page window to the rules of the view that opened it; a window's presence here
// means its deletion is not yet scheduled.
std::map<PageWindow*, const browser::BrowserRules*>& OpenWindows() {
  static std::map<PageWindow*, const browser::BrowserRules*> windows;
  return windows;
}

// A linear search; main views are never in the registry and give nullptr.
PageWindow* WindowOfView(WebKitWebView* view) {
  for (const auto& [window, rules] : OpenWindows()) {
    if (window->view->View() == view) return window;
  }
  return nullptr;
}

void Destroy(PageWindow* window) {
  // An erase count of zero means the window was already scheduled or deleted, so a second close
  // does nothing.
  if (OpenWindows().erase(window) == 0) return;
  // Not inside the view's own signal: the window and its view go once control is back.
  Glib::signal_idle().connect_once([window] { delete window; });
}

void OnReadyToShow(WebKitWebView* view, gpointer data) {
  auto* window = static_cast<PageWindow*>(data);
  // Stays zero-sized when the page asked for no geometry; NewWindowSize then decides from the
  // opener and the screen.
  GdkRectangle geometry = {0, 0, 0, 0};
  webkit_window_properties_get_geometry(webkit_web_view_get_window_properties(view), &geometry);
  const browser::WindowSize size = window->view->Rules().NewWindowSize(
      {geometry.width, geometry.height}, window->opener, window->screen);
  // The desktop places it, as it places the user's other windows.
  window->window.set_default_size(size.width, size.height);
  window->window.show();
  window->window.present();
}

void OnClose(WebKitWebView*, gpointer data) { Destroy(static_cast<PageWindow*>(data)); }

void OnTitle(WebKitWebView* view, GParamSpec*, gpointer data) {
  auto* window = static_cast<PageWindow*>(data);
  const char* title = webkit_web_view_get_title(view);
  // The page title goes through the rules, and an empty string stands in while the page has none.
  window->window.set_title(window->view->Rules().NewWindowCaption(title ? title : ""));
}

browser::WindowSize SizeOf(Gtk::Window& window) {
  browser::WindowSize size{0, 0};
  window.get_size(size.width, size.height);
  return size;
}

browser::WindowSize ScreenOf(Gtk::Window& window) {
  auto display = window.get_display();
  // Uses the monitor under the opener's GdkWindow, or the primary monitor when the opener is not
  // realised.
  auto monitor = window.get_window() ? display->get_monitor_at_window(window.get_window())
                                     : display->get_primary_monitor();
  // With no monitor at all, {0, 0} is returned.
  if (!monitor) return {0, 0};
  Gdk::Rectangle area;
  monitor->get_workarea(area);
  return {area.get_width(), area.get_height()};
}

// Handles the opener's create signal; returning nullptr refuses the window, and the page gets no
// new view.
GtkWidget* OnCreate(WebKitWebView* view, WebKitNavigationAction* action, gpointer data) {
  auto& opener = *static_cast<BrowserView*>(data);
  browser::BrowserRules& rules = opener.Rules();
  if (!rules.AllowNewWindow(opener, RequestOf(action))) return nullptr;
  // The related view shares the opener's web process and session, which keeps window.opener
  // working.
  auto* related = WEBKIT_WEB_VIEW(webkit_web_view_new_with_related_view(view));
  auto* window = new PageWindow(related, rules);
  if (Gtk::Window* openerWindow = opener.Window()) {
    window->opener = SizeOf(*openerWindow);
    window->screen = ScreenOf(*openerWindow);
  }
  window->window.get_style_context()->add_class("form");
  window->window.set_title(rules.NewWindowCaption(""));
  window->window.add(window->view->Frame());
  // The close box asks the page first, as its own window.close() would.
  window->window.signal_delete_event().connect([related](GdkEventAny*) {
    webkit_web_view_try_close(related);
    return true;
  });
  // Registered before any handler can fire, since Destroy only deletes registered windows.
  OpenWindows()[window] = &rules;
  g_signal_connect(related, "ready-to-show", G_CALLBACK(OnReadyToShow), window);
  g_signal_connect(related, "close", G_CALLBACK(OnClose), window);
  g_signal_connect(related, "notify::title", G_CALLBACK(OnTitle), window);
  // The engine takes this widget as the new page's view; the window stays hidden until
  // ready-to-show.
  return GTK_WIDGET(related);
}

}  // namespace

void WatchNewWindows(BrowserView& view) {
  // The data is the opener's BrowserView, whose destructor disconnects handlers by that pointer,
  // so this one ends with it.
  g_signal_connect(view.View(), "create", G_CALLBACK(OnCreate), &view);
}

bool CloseIfBlank(WebKitWebView* view) {
  PageWindow* window = WindowOfView(view);
  // Views not in page windows, including main views, are left alone.
  if (!window) return false;
  // A download never commits a page, so a window that has shown none opened only for it.
  if (webkit_back_forward_list_get_current_item(webkit_web_view_get_back_forward_list(view))) {
    return false;
  }
  Destroy(window);
  return true;
}

void CloseNewWindows(const browser::BrowserRules& rules) {
  for (auto it = OpenWindows().begin(); it != OpenWindows().end();) {
    if (it->second != &rules) {
      ++it;
      continue;
    }
    PageWindow* window = it->first;
    // Erasing before deleting keeps the loop's iterator valid, and unlike Destroy the window goes
    // at once, since the rules it refers to are ending.
    it = OpenWindows().erase(it);
    delete window;
  }
}

}  // namespace platform::gtk
