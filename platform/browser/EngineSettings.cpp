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
    /*keepPagesForBack=*/false,
    /*grantPermissions=*/false,
    /*languages=*/{"zh-CN", "zh"},
};

}  // namespace platform::browser
