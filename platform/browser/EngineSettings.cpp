#include "platform/browser/EngineSettings.h"

namespace platform::browser {

const EngineSettings ProgramEngineSettings = {
    /*javaScript=*/true,
    /*images=*/true,
    /*media=*/true,
    /*scriptsOpenWindows=*/true,
    /*certificateErrorsStopLoads=*/true,
    /*storePasswords=*/false,
    /*keepCookies=*/true,
    /*grantPermissions=*/false,
};

}  // namespace platform::browser
