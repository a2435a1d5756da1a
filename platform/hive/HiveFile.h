// The file that holds a hive: read whole, and changed only under a lock shared by every process,
// by writing a new file beside it and renaming that over it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/hive/Hive.h"

namespace platform::registry {

// ${XDG_CONFIG_HOME:-~/.config}/quovasta/HKEY_CURRENT_USER.reg, looked up afresh on each call.
std::string CurrentUserHivePath();

// No settings file comes near this size: 100,000 values of some 40 bytes each take about 4 MB. A
// larger file is refused unread (it is not ours, and reading it could exhaust memory), and no
// write makes the file larger, since it could not be read back.
constexpr std::size_t kMaxHiveFileSize = std::size_t{16} << 20;

// Why a hive file cannot be used.
enum class HiveProblem {
  kNone,
  kUnreadable,  // cannot be opened or read, or is not a regular file (also a symbolic link)
  kDamaged,     // holds what the hive cannot read
  kTooLarge,    // larger than kMaxHiveFileSize
  // The folder or the file belongs to another user, or others may write it: its settings
  // could have been planted by someone else.
  kUntrusted,
};

class HiveFile {
 public:
  explicit HiveFile(std::string path);

  const std::string& Path() const { return path_; }
  // The folder that holds the file.
  std::string Folder() const;

  // The hive as the file holds it now; a missing file (or folder) is an empty hive. Nothing
  // when the file cannot be used, and then `problem` (when given) says why.
  std::optional<Hive> Load(HiveProblem* problem = nullptr) const;

  // Creates the folder when missing, locks, loads, lets `change` change the hive and writes it
  // back, unless `change` returns false to leave the file as it is. Returns false, with the file
  // untouched, when the hive cannot be loaded or written; `problem` as for Load. Nothing is
  // created or written in a folder that is not trusted.
  bool Update(const std::function<bool(Hive&)>& change, HiveProblem* problem = nullptr);

 private:
  std::string path_;
};

}  // namespace platform::registry
