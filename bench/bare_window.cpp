// The engine's floor for the benchmark: a bare window with a web view over a status bar, set up
// as the program sets up its engine on a machine without a GPU (software rendering, sandbox on),
// with the least a working day needs (pop-ups that close, downloads saved unasked to the
// download folder) and nothing else. What the program costs beyond this is what its own
// features cost.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace {

void LoadPage(GtkWidget*, gpointer view) {
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "http://demo.brenvale.example/");
}

void ShowPopup(WebKitWebView* view, gpointer) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 640, 500);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  gtk_widget_show_all(window);
}

void ClosePopup(WebKitWebView* view, gpointer) {
  gtk_widget_destroy(gtk_widget_get_toplevel(GTK_WIDGET(view)));
}

GtkWidget* CreatePopup(WebKitWebView* opener, WebKitNavigationAction*, gpointer) {
  GtkWidget* view = webkit_web_view_new_with_related_view(opener);
  g_signal_connect(view, "ready-to-show", G_CALLBACK(ShowPopup), nullptr);
  g_signal_connect(view, "close", G_CALLBACK(ClosePopup), nullptr);
  return view;
}

gboolean SaveUnasked(WebKitDownload* download, const gchar* name, gpointer) {
  gchar* path = g_build_filename(g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD), name, nullptr);
  gchar* uri = g_filename_to_uri(path, nullptr, nullptr);
  webkit_download_set_destination(download, uri);
  g_free(uri);
  g_free(path);
  return TRUE;
}

void StartDownload(WebKitWebContext*, WebKitDownload* download, gpointer) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(SaveUnasked), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
  g_setenv("WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/null", FALSE);
  g_setenv("GDK_GL", "disable", FALSE);
  gtk_init(&argc, &argv);
  WebKitWebContext* context = webkit_web_context_get_default();
  webkit_web_context_set_sandbox_enabled(context, TRUE);
  g_signal_connect(context, "download-started", G_CALLBACK(StartDownload), nullptr);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1000, 650);
  gtk_window_maximize(GTK_WINDOW(window));
  GtkWidget* view = webkit_web_view_new_with_context(context);
  webkit_settings_set_hardware_acceleration_policy(
      webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)),
      WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "about:blank");
  g_signal_connect(view, "create", G_CALLBACK(CreatePopup), nullptr);
  GtkWidget* status = gtk_statusbar_new();
  gtk_widget_set_size_request(status, -1, 19);
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_pack_start(GTK_BOX(box), view, TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(box), status, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(window), box);
  g_signal_connect(window, "map", G_CALLBACK(LoadPage), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
