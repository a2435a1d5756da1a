// A file the control was about to download, fetched by the program itself once the user has
// said where it goes.
#pragma once

#include <memory>
#include <string>

#include "platform/PlatformLayer.h"

namespace platform::win32 {

std::shared_ptr<layer::Download> DownloadFrom(const std::string& url);

}  // namespace platform::win32
