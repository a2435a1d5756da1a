// How the web engine is set up for the service's pages, as one plain set of values that each
// platform applies to its engine.
#pragma once

#include <string>
#include <vector>

namespace platform::browser {

struct EngineSettings {
  // The service's pages run their scripts and load their images and media, with nothing
  // blocked; its windows open also from a script's callback.
  bool javaScript;
  bool images;
  bool media;
  bool scriptsOpenWindows;
  // A certificate error ends the load: the engine is trusted with the service's data only over
  // connections it can verify.
  bool certificateErrorsStopLoads;
  // A password typed into an authentication box lasts for the session, never in a keyring.
  bool storePasswords;
  // Cookies with an expiry outlive the program, in the user's own folder; session cookies end
  // with it.
  bool keepCookies;
  // Pages left behind are not kept alive for the back button: going back asks the service again,
  // so stock and orders show as they are now, and a window open all day does not grow with the
  // big lists behind it.
  bool keepPagesForBack;
  // Location, camera, microphone, notifications and the like: the service needs none of them,
  // so every request is refused without asking the user.
  bool grantPermissions;
  // The languages the service is asked for, first choice first: the program is Chinese
  // throughout, whatever the desktop's language.
  std::vector<std::string> languages;
};

extern const EngineSettings ProgramEngineSettings;

}  // namespace platform::browser
