/*
 * Wraps one engine view as the platform layer's browser view: the view sits in a vertical frame
 * between a notice bar and a find bar, and this object is attached to the view so engine callbacks
 * can find it. Construction sinks the view's floating reference and hooks the engine events.
 * Destruction runs in a fixed order. Open page windows are closed (main view only), then pending
 * boxes are answered, then the rules are told, and only then are signals dropped and the widget
 * destroyed. A factory at the end builds views from the rules' engine settings.
 */
#include "platform/gtk/BrowserView.h"

#include "platform/gtk/BrowserContext.h"
#include "platform/gtk/BrowserEngine.h"
#include "platform/gtk/BrowserEvents.h"
#include "platform/gtk/BrowserWindows.h"
#include "platform/gtk/FormWindow.h"

namespace platform::gtk {

namespace {

// Key under which the object is stored on its view; Of reads it and the destructor clears it.
const char* const kViewKey = "quovasta-browser-view";

}  // namespace

// The engine view arrives floating; sinking it makes this object its owner, balanced by the unref
// at the end of the destructor.
BrowserView::BrowserView(WebKitWebView* view, browser::BrowserRules& rules)
    : view_(WEBKIT_WEB_VIEW(g_object_ref_sink(view))), rules_(rules), find_(view) {
  // Callbacks that receive only the view reach this object through Of.
  g_object_set_data(G_OBJECT(view_), kViewKey, this);
  Gtk::Widget* page = Glib::wrap(GTK_WIDGET(view_));
  page->set_hexpand(true);
  page->set_vexpand(true);
  // Packing order puts the notice bar at the top, the page in the middle taking all spare room,
  // and the find bar at the bottom.
  frame_.pack_start(notice_, Gtk::PACK_SHRINK);
  frame_.pack_start(*page, Gtk::PACK_EXPAND_WIDGET);
  frame_.pack_end(find_, Gtk::PACK_SHRINK);
  page->show();
  frame_.show();
  // Hooked last, once every member the handlers may touch exists; the destructor removes them by
  // disconnecting every handler whose data is this.
  WatchEngineEvents(*this);
}

BrowserView::~BrowserView() {
  // The windows its pages opened share its rules; they end with the main view.
  if (placedInForm_) CloseNewWindows(rules_);
  // A page waiting for its boxes gets its answer, so that nothing is left waiting.
  for (auto& dialog : std::vector<std::unique_ptr<PageDialogWindow>>(std::move(dialogs_))) {
    dialog->Abandon();
  }
  // The rules hear of the close while the view and its handlers are still intact.
  rules_.ViewClosed(*this);
  for (auto& connection : connections_) connection.disconnect();
  g_signal_handlers_disconnect_by_data(view_, this);
  // After this, Of returns nullptr for the view.
  g_object_set_data(G_OBJECT(view_), kViewKey, nullptr);
  // Destroyed, not only let go of: whatever else holds the view drops it, and the engine closes
  // its page, which would otherwise stay in the page process for the rest of the run.
  gtk_widget_destroy(GTK_WIDGET(view_));
  // Drops the reference sunk in the constructor.
  g_object_unref(view_);
}

// Gives nullptr for a view no BrowserView wraps, or one whose wrapper has been destroyed.
BrowserView* BrowserView::Of(WebKitWebView* view) {
  return static_cast<BrowserView*>(g_object_get_data(G_OBJECT(view), kViewKey));
}

Gtk::Window* BrowserView::Window() const {
  // A widget not inside a window yields itself or its topmost container, which the GTK_IS_WINDOW
  // check turns into nullptr.
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view_));
  return GTK_IS_WINDOW(toplevel) ? Glib::wrap(GTK_WINDOW(toplevel)) : nullptr;
}

void BrowserView::PlaceIn(layer::FormWindow& form, const std::string& area) {
  // Both casts require the form to be the GTK FormWindow and the area to be a Gtk::Box, which is
  // what FormWindow builds for a browser control.
  auto& window = static_cast<FormWindow&>(form);
  auto& box = static_cast<Gtk::Box&>(window.Widget(area));
  box.pack_start(frame_, Gtk::PACK_EXPAND_WIDGET);
  // A tab stop or F6 landing on the area then focuses the page itself rather than the empty box
  // around it.
  window.SetFocusTarget(area, *Glib::wrap(GTK_WIDGET(view_)));
  // Only a view placed in a form counts as a main view; views in page windows are never placed, so
  // destroying one does not close its sibling windows.
  placedInForm_ = true;
  // Keys go to the page from the start, as the user expects of the window.
  gtk_widget_grab_focus(GTK_WIDGET(view_));
  // The warning is raised only once the view is in a form, where its notice can be seen.
  if (!WhyUnsandboxed().empty()) rules_.EngineUnsandboxed(*this, WhyUnsandboxed());
}

void BrowserView::OpenDialog(const layer::PageDialog& request,
                             PageDialogWindow::Answered answered) {
  // The close callback captures this, so it must only run while the view object lives.
  dialogs_.push_back(std::make_unique<PageDialogWindow>(
      request, Window(), std::move(answered), [this](PageDialogWindow* closed) {
        for (auto it = dialogs_.begin(); it != dialogs_.end(); ++it) {
          if (it->get() != closed) continue;
          // Not inside its own signal: the box goes once control is back.
          Glib::signal_idle().connect_once(
              [box = std::shared_ptr<PageDialogWindow>(std::move(*it))] {});
          dialogs_.erase(it);
          return;
        }
      }));
}

bool BrowserView::Load(const std::string& url) {
  // A string GLib cannot parse as a URI is refused with false and nothing is loaded.
  if (!g_uri_is_valid(url.c_str(), G_URI_FLAGS_NONE, nullptr)) return false;
  webkit_web_view_load_uri(view_, url.c_str());
  return true;
}

std::string BrowserView::Url() const {
  const char* uri = webkit_web_view_get_uri(view_);
  // The engine reports no URI before the first load; that comes back as an empty string.
  return uri ? uri : "";
}

void BrowserView::ShowHtml(const std::string& html, const std::string& url) {
  // The URL serves as both content and base URI, so the page reports it as its address and its
  // relative links resolve against it.
  webkit_web_view_load_alternate_html(view_, html.c_str(), url.c_str(), url.c_str());
}

void BrowserView::Reload() { webkit_web_view_reload(view_); }

void BrowserView::GoBack() { webkit_web_view_go_back(view_); }

void BrowserView::GoForward() { webkit_web_view_go_forward(view_); }

double BrowserView::ZoomLevel() const { return webkit_web_view_get_zoom_level(view_); }

void BrowserView::SetZoomLevel(double level) { webkit_web_view_set_zoom_level(view_, level); }

void BrowserView::OpenFindBar() { find_.Open(); }

void BrowserView::ShowNotice(const std::string& text) { notice_.Add(text); }

void BrowserView::Print() {
  WebKitPrintOperation* operation = webkit_print_operation_new(view_);
  // A view outside any window gets an unparented print dialog.
  webkit_print_operation_run_dialog(operation, Window() ? Window()->gobj() : nullptr);
  // run_dialog returns only once the dialog is answered, so the operation can be released here.
  g_object_unref(operation);
}

}  // namespace platform::gtk

namespace platform::layer {

// The view is made in the program's shared web context, and the rules' settings are applied before
// the wrapper takes it.
std::unique_ptr<BrowserView> NewBrowserView(browser::BrowserRules& rules) {
  const browser::EngineSettings& settings = rules.Settings();
  auto* view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", gtk::BrowserContext(), nullptr));
  WebKitSettings* engine = webkit_web_view_get_settings(view);
  webkit_settings_set_enable_javascript(engine, settings.javaScript);
  webkit_settings_set_auto_load_images(engine, settings.images);
  webkit_settings_set_enable_media(engine, settings.media);
  webkit_settings_set_javascript_can_open_windows_automatically(engine,
                                                                settings.scriptsOpenWindows);
  webkit_settings_set_hardware_acceleration_policy(engine, gtk::BrowserAccelerationPolicy());
  webkit_settings_set_enable_page_cache(engine, settings.keepPagesForBack);
  return std::make_unique<gtk::BrowserView>(view, rules);
}

}  // namespace platform::layer
