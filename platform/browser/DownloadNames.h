// The name a download is proposed under.
#pragma once

#include <functional>
#include <string>

namespace platform::browser {

// A name from the server may carry a path or nothing usable; only its last part is proposed.
std::string SafeDownloadName(const std::string& suggested);

// `name`, or "name (2).ext" and so on when `taken` says a file of that name is there already, so
// that accepting the proposal never replaces anything.
std::string FreeDownloadName(const std::string& name,
                             const std::function<bool(const std::string& name)>& taken);

}  // namespace platform::browser
