/*
 * Turns a server's suggested file name into a save proposal. SafeDownloadName keeps only the last
 * path part and falls back to a fixed name. FreeDownloadName then numbers that name until the
 * caller's `taken` test says it is free.
 */
#include "platform/browser/DownloadNames.h"

#include "platform/browser/Texts.h"

namespace platform::browser {

std::string SafeDownloadName(const std::string& suggested) {
  std::string name = suggested;
  const auto slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") name = text::kDownloadedFile;
  return name;
}

std::string FreeDownloadName(const std::string& name,
                             const std::function<bool(const std::string& name)>& taken) {
  const auto dot = name.rfind('.');
  // `dot > 0` keeps a name such as ".bashrc" whole, giving ".bashrc (2)".
  const bool hasExtension = dot != std::string::npos && dot > 0;
  const std::string stem = hasExtension ? name.substr(0, dot) : name;
  const std::string extension = hasExtension ? name.substr(dot) : "";
  std::string free = name;
  // "a.txt" taken gives "a (2).txt", then "a (3).txt", and so on.
  for (int n = 2; taken(free); ++n) free = stem + " (" + std::to_string(n) + ")" + extension;
  return free;
}

}  // namespace platform::browser
