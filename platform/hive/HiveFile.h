// The file that holds a hive: read whole, and changed only under a lock shared by every process,
// by writing a new file beside it and renaming that over it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/hive/Hive.h"

namespace platform::registry {

// ${XDG_CONFIG_HOME:-~/.config}/quovasta/HKEY_CURRENT_USER.reg, looked up afresh on each call.
std::string CurrentUserHivePath();

class HiveFile {
 public:
  explicit HiveFile(std::string path);

  const std::string& Path() const { return path_; }

  // The hive as the file holds it now; a missing file is an empty hive. Nothing when the file
  // cannot be read or parsed.
  std::optional<Hive> Load() const;

  // Creates the folder when missing, locks, loads, lets `change` change the hive and writes it
  // back, unless `change` returns false to leave the file as it is. Returns false, with the file
  // untouched, when the hive cannot be loaded or written.
  bool Update(const std::function<bool(Hive&)>& change);

 private:
  std::string path_;
};

}  // namespace platform::registry
