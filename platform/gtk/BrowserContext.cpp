#include "platform/gtk/BrowserContext.h"

#include <glibmm/miscutils.h>

#include <string>
#include <vector>

#include "platform/browser/EngineSettings.h"
#include "platform/gtk/BrowserDownloads.h"
#include "platform/gtk/BrowserEngine.h"

namespace platform::gtk {

namespace {

std::string UserFolder(const std::string& base) {
  return Glib::build_filename(base, QUOVASTA_APP_ID);
}

// Installed beside the program, or, for a program run from its build folder, in that folder.
std::string WebExtensionsFolder() {
  std::string installed;
  if (char* program = g_file_read_link("/proc/self/exe", nullptr)) {
    char* folder = g_path_get_dirname(program);
    installed = Glib::build_filename(folder, QUOVASTA_WEB_EXTENSIONS_FROM_PROGRAM);
    g_free(folder);
    g_free(program);
  }
  for (const std::string& candidate : {installed, std::string(QUOVASTA_WEB_EXTENSIONS_IN_BUILD)}) {
    if (!candidate.empty() && g_file_test(candidate.c_str(), G_FILE_TEST_IS_DIR)) return candidate;
  }
  return "";
}

}  // namespace

WebKitWebContext* BrowserContext() {
  static WebKitWebContext* const context = [] {
    const SandboxCheck sandbox = StartSandboxCheck();
    // Named after the program, not the binary, so that logins survive a renamed executable.
    const std::string data = UserFolder(g_get_user_data_dir());
    const std::string cache = UserFolder(g_get_user_cache_dir());
    WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
        "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
    const browser::EngineSettings& settings = browser::ProgramEngineSettings;
    webkit_website_data_manager_set_tls_errors_policy(
        manager, settings.certificateErrorsStopLoads ? WEBKIT_TLS_ERRORS_POLICY_FAIL
                                                     : WEBKIT_TLS_ERRORS_POLICY_IGNORE);
    webkit_website_data_manager_set_persistent_credential_storage_enabled(manager,
                                                                          settings.storePasswords);
    // The engine writes only cookies with an expiry to its store.
    if (settings.keepCookies) {
      const std::string cookies = data + "/cookies.sqlite";
      webkit_cookie_manager_set_persistent_storage(
          webkit_website_data_manager_get_cookie_manager(manager), cookies.c_str(),
          WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    }
    WebKitWebContext* created = webkit_web_context_new_with_website_data_manager(manager);
    g_object_unref(manager);
    std::vector<const char*> languages;
    for (const std::string& language : settings.languages) languages.push_back(language.c_str());
    languages.push_back(nullptr);
    webkit_web_context_set_preferred_languages(created, languages.data());
    // Cookies, storage and cache of a login are the user's; keep them from other accounts.
    g_mkdir_with_parents(data.c_str(), 0700);
    g_mkdir_with_parents(cache.c_str(), 0700);
    // What the page processes load of ours; the sandbox lets them read this folder.
    if (const std::string extensions = WebExtensionsFolder(); !extensions.empty()) {
      webkit_web_context_set_web_extensions_directory(created, extensions.c_str());
    }
    SandboxWhereItWorks(created, sandbox);
    WatchDownloads(created);
    return created;
  }();
  return context;
}

}  // namespace platform::gtk
