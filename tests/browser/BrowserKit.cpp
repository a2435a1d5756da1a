#include "BrowserKit.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Dialogs.h"
#include "platform/gtk/FormWindow.h"
#include "shell/unMainForm.h"

namespace fs = std::filesystem;

namespace {

// The folders of one test process: GLib reads them once, so every test in it shares them.
fs::path PrivateHome() {
  static const fs::path home = [] {
    // Inside the test's own home, which goes with the test's private desktop.
    const char* home = std::getenv("HOME");
    std::string pattern = std::string(home && *home ? home : "/tmp") + "/browser-XXXXXX";
    const fs::path made = mkdtemp(pattern.data());
    for (const char* folder : {"home/下载", "config", "data/applications", "cache"}) {
      fs::create_directories(made / folder);
    }
    setenv("HOME", (made / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (made / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (made / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (made / "cache").c_str(), 1);
    std::ofstream(made / "config" / "user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"$HOME/下载\"\n";
    // The user's default browser: a desktop entry that only writes down what it was given.
    std::ofstream(made / "data" / "applications" / "test-browser.desktop")
        << "[Desktop Entry]\nType=Application\nName=Test Browser\n"
        << "Exec=sh -c 'echo \"$1\" >> " << (made / "launched").string() << "' sh %u\n"
        << "MimeType=x-scheme-handler/http;x-scheme-handler/https;x-scheme-handler/mailto;\n";
    std::ofstream(made / "config" / "mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/http=test-browser.desktop\n"
        << "x-scheme-handler/https=test-browser.desktop\n"
        << "x-scheme-handler/mailto=test-browser.desktop\n";
    return made;
  }();
  return home;
}

void FindViews(GtkWidget* widget, std::vector<WebKitWebView*>& views) {
  if (WEBKIT_IS_WEB_VIEW(widget)) {
    views.push_back(WEBKIT_WEB_VIEW(widget));
  } else if (GTK_IS_CONTAINER(widget)) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child; child = child->next) {
      FindViews(GTK_WIDGET(child->data), views);
    }
    g_list_free(children);
  }
}

}  // namespace

void BrowserKit::SetUp() {
  home_ = PrivateHome();
  fs::remove(home_ / "launched");
  platform::SetMessageBoxHook([this](const std::string& text, const std::string& caption, int) {
    boxes_.push_back({text, caption});
    return answer_;
  });
  // One service for the process: the engine's network process keeps the proxy it started with.
  static std::unique_ptr<ServiceFixture> service;
  if (WithService() && !service) service = std::make_unique<ServiceFixture>();
  service_ = WithService() ? service.get() : nullptr;
  const auto shown = Count(FirstEvent());
  app_ = std::make_unique<platform::TApplication>();
  platform::Application->Initialize();
  platform::Application->SetTitle("Quovasta");
  platform::Application->CreateForm(fmMainForm);
  fmMainForm->Show();
  // The form loads the service once shown; tests begin after that.
  if (WithService()) {
    ASSERT_TRUE(WaitFor([&] { return Count(FirstEvent()) > shown; }));
  }
}

fs::path BrowserKit::Hive() {
  return PrivateHome() / "config" / "quovasta" / "HKEY_CURRENT_USER.reg";
}

void BrowserKit::TearDown() {
  app_.reset();
  fs::remove(Hive());
  platform::SetMessageBoxHook(nullptr);
}

WebKitWebView* BrowserKit::MainView() {
  std::vector<WebKitWebView*> views;
  FindViews(GTK_WIDGET(platform::gtk::WindowOf(*fmMainForm).gobj()), views);
  return views.empty() ? nullptr : views.front();
}

std::vector<WebKitWebView*> BrowserKit::NewWindowViews() {
  std::vector<WebKitWebView*> views;
  for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
    if (window != &platform::gtk::WindowOf(*fmMainForm) && window->get_visible()) {
      FindViews(GTK_WIDGET(window->gobj()), views);
    }
  }
  return views;
}

Gtk::Window* BrowserKit::VisibleWindowTitled(const std::string& title) {
  for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
    if (window->get_visible() && window->get_title() == title) return window;
  }
  return nullptr;
}

std::string BrowserKit::Evaluate(WebKitWebView* view, const std::string& script) {
  struct Result {
    bool done = false;
    std::string text;
  } result;
  webkit_web_view_evaluate_javascript(
      view, script.c_str(), -1, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* async, gpointer data) {
        auto* out = static_cast<Result*>(data);
        JSCValue* value =
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), async, nullptr);
        if (value) {
          char* text = jsc_value_to_string(value);
          out->text = text;
          g_free(text);
          g_object_unref(value);
        }
        out->done = true;
      },
      &result);
  WaitFor([&] { return result.done; });
  return result.text;
}

void BrowserKit::Start(WebKitWebView* view, const std::string& script) {
  webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                      nullptr);
}

void BrowserKit::Click(WebKitWebView* view, const std::string& id) {
  const std::string where = Evaluate(
      view, "(function () { const box = document.getElementById('" + id +
                "').getBoundingClientRect(); return Math.round(box.left + box.width / 2) + ' ' + "
                "Math.round(box.top + box.height / 2); })()");
  std::istringstream coordinates(where);
  int x = 0;
  int y = 0;
  ASSERT_TRUE(coordinates >> x >> y) << id;
  gtk_window_present(GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view))));
  int left = 0;
  int top = 0;
  gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(view)), &left, &top);
  GtkAllocation area;
  gtk_widget_get_allocation(GTK_WIDGET(view), &area);
  if (gtk_widget_get_has_window(GTK_WIDGET(view))) area.x = area.y = 0;
  const std::string command = "xdotool mousemove " + std::to_string(left + area.x + x) + " " +
                              std::to_string(top + area.y + y) + " click 1";
  // The display answers only while the loop runs, so the click runs beside it.
  GPid pid = 0;
  gchar** argv = nullptr;
  g_shell_parse_argv(command.c_str(), nullptr, &argv, nullptr);
  g_spawn_async(nullptr, argv, nullptr,
                static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr,
                nullptr, &pid, nullptr);
  g_strfreev(argv);
  bool done = false;
  g_child_watch_add(
      pid,
      [](GPid child, gint, gpointer flag) {
        g_spawn_close_pid(child);
        *static_cast<bool*>(flag) = true;
      },
      &done);
  ASSERT_TRUE(WaitFor([&] { return done; }));
}

void BrowserKit::Open(const std::string& url) {
  const auto loads = Count("LOADED " + url);
  fmMainForm->EmbeddedWB1.Navigate(url);
  ASSERT_TRUE(WaitFor([&] { return Count("LOADED " + url) > loads; })) << url;
}

void BrowserKit::Press(guint keyval, GdkModifierType modifiers) {
  gtk_widget_grab_focus(GTK_WIDGET(MainView()));
  GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
  event->key.window =
      GDK_WINDOW(g_object_ref(platform::gtk::WindowOf(*fmMainForm).get_window()->gobj()));
  event->key.send_event = TRUE;
  event->key.time = GDK_CURRENT_TIME;
  event->key.keyval = keyval;
  event->key.state = modifiers;
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()),
                                        keyval, &keys, &count) &&
      count > 0) {
    event->key.hardware_keycode = keys[0].keycode;
    g_free(keys);
  }
  gdk_event_set_device(
      event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
  gtk_main_do_event(event);
  gdk_event_free(event);
}

std::vector<std::string> BrowserKit::Launched() const {
  std::vector<std::string> urls;
  std::ifstream in(home_ / "launched");
  for (std::string line; std::getline(in, line);) urls.push_back(line);
  return urls;
}

bool BrowserKit::Saw(const std::string& event) const { return service_ && service_->Saw(event); }

std::vector<std::string> BrowserKit::Events() const {
  return service_ ? service_->Events() : std::vector<std::string>{};
}

std::size_t BrowserKit::Count(const std::string& event) const {
  if (!service_) return 0;
  const auto events = service_->Events();
  return static_cast<std::size_t>(std::count(events.begin(), events.end(), event));
}
