#include "platform/hive/HiveFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <utility>

namespace platform::registry {
namespace {

class UniqueFd {
 public:
  explicit UniqueFd(int fd = -1) : fd_(fd) {}
  ~UniqueFd() { Close(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&&) = delete;
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Closes now; false when closing reports an error (of a write that did not reach the disk).
  bool Close() { return fd_ < 0 || ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

std::string StripTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string ConfigHome() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is invalid and ignored.
  if (config && config[0] == '/') return StripTrailingSlashes(config);
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : "/";
  }
  return StripTrailingSlashes(home) + "/.config";
}

// The user's own, and nobody else may change it: settings that another user could have put
// there are not the user's settings.
bool Trusted(const struct stat& info) {
  return info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

enum class ReadResult { kRead, kMissing, kFailed };

// The folder that holds the hive: missing, or failed with `problem` set. It may be a link to a
// folder elsewhere, as users keep their settings where they like; what it points to is checked.
ReadResult CheckFolder(const std::string& folder, HiveProblem& problem) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    if (errno == ENOENT) return ReadResult::kMissing;
    problem = HiveProblem::kUnreadable;
    return ReadResult::kFailed;
  }
  if (!S_ISDIR(info.st_mode)) {
    problem = HiveProblem::kUnreadable;
    return ReadResult::kFailed;
  }
  if (!Trusted(info)) {
    problem = HiveProblem::kUntrusted;
    return ReadResult::kFailed;
  }
  return ReadResult::kRead;
}

ReadResult ReadHiveText(const std::string& path, std::string& text, HiveProblem& problem) {
  const ReadResult folder = CheckFolder(FolderOf(path), problem);
  if (folder != ReadResult::kRead) return folder;
  // Non-blocking, so that a pipe planted in its place cannot hang the program; a symbolic link
  // is not followed to wherever it points.
  UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
  if (!file) {
    if (errno == ENOENT) return ReadResult::kMissing;
    problem = HiveProblem::kUnreadable;
    return ReadResult::kFailed;
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    problem = HiveProblem::kUnreadable;
    return ReadResult::kFailed;
  }
  if (!Trusted(info)) {
    problem = HiveProblem::kUntrusted;
    return ReadResult::kFailed;
  }
  // Refused before anything is read or reserved: a sparse file claims any size for free.
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > kMaxHiveFileSize) {
    problem = HiveProblem::kTooLarge;
    return ReadResult::kFailed;
  }
  text.clear();
  text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  while (true) {
    const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
    if (count == 0) return ReadResult::kRead;
    if (count < 0 && errno != EINTR) {
      problem = HiveProblem::kUnreadable;
      return ReadResult::kFailed;
    }
    if (count > 0) text.append(buffer, static_cast<std::size_t>(count));
    // It may have grown since it was measured.
    if (text.size() > kMaxHiveFileSize) {
      problem = HiveProblem::kTooLarge;
      return ReadResult::kFailed;
    }
  }
}

// Creates the folder and any missing parent, private to the user.
bool EnsureFolder(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  if (errno != ENOENT) return false;
  const std::string parent = FolderOf(folder);
  if (!parent.empty() && parent != folder && !EnsureFolder(parent)) return false;
  if (::mkdir(folder.c_str(), 0700) == 0) return ::chmod(folder.c_str(), 0700) == 0;
  return errno == EEXIST && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

UniqueFd Lock(const std::string& lockPath) {
  UniqueFd lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!lock) return lock;
  while (::flock(lock.get(), LOCK_EX) != 0) {
    if (errno != EINTR) return UniqueFd();
  }
  return lock;
}

// Temporary files left by a writer that died; only a writer holding the lock makes them.
void RemoveStaleTemporaries(const std::string& folder, const std::string& prefix) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::string_view(entry->d_name).substr(0, prefix.size()) == prefix) {
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
  }
  ::closedir(dir);
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t count = ::write(fd, text.data() + done, text.size() - done);
    if (count < 0 && errno != EINTR) return false;
    if (count > 0) done += static_cast<std::size_t>(count);
  }
  return true;
}

// Readers see either the old file or the new one, also after a crash at any moment.
bool ReplaceFile(const std::string& path, const std::string& temporaryPrefix,
                 const std::string& text) {
  std::string temporary = temporaryPrefix + "XXXXXX";
  UniqueFd file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!file) return false;
  bool written = WriteAll(file.get(), text) && ::fsync(file.get()) == 0;
  written = file.Close() && written;
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  UniqueFd folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return folder && ::fsync(folder.get()) == 0;
}

}  // namespace

std::string CurrentUserHivePath() { return ConfigHome() + "/quovasta/HKEY_CURRENT_USER.reg"; }

HiveFile::HiveFile(std::string path) : path_(std::move(path)) {}

std::string HiveFile::Folder() const { return FolderOf(path_); }

std::optional<Hive> HiveFile::Load(HiveProblem* problem) const {
  HiveProblem unasked = HiveProblem::kNone;
  HiveProblem& why = problem ? *problem : unasked;
  why = HiveProblem::kNone;
  try {
    std::string text;
    switch (ReadHiveText(path_, text, why)) {
      case ReadResult::kMissing:
        return Hive();
      case ReadResult::kRead:
        if (auto hive = ParseHive(text)) return hive;
        why = HiveProblem::kDamaged;
        break;
      case ReadResult::kFailed:
        break;
    }
  } catch (const std::exception&) {
    // Out of memory: the file cannot be read now.
    why = HiveProblem::kUnreadable;
  }
  return std::nullopt;
}

bool HiveFile::Update(const std::function<bool(Hive&)>& change, HiveProblem* problem) {
  HiveProblem unasked = HiveProblem::kNone;
  HiveProblem& why = problem ? *problem : unasked;
  why = HiveProblem::kNone;
  try {
    const std::string folder = Folder();
    if (!EnsureFolder(folder)) return false;
    // Before the lock file is made in it.
    if (CheckFolder(folder, why) != ReadResult::kRead) return false;
    const UniqueFd lock = Lock(path_ + ".lock");
    if (!lock) return false;
    auto hive = Load(&why);
    if (!hive) return false;
    if (!change(*hive)) return true;
    const auto text = SerializeHive(*hive, kMaxHiveFileSize);
    if (!text) return false;
    const std::string temporaryPrefix = path_ + ".tmp-";
    RemoveStaleTemporaries(folder, temporaryPrefix.substr(folder.size() + 1));
    return ReplaceFile(path_, temporaryPrefix, *text);
  } catch (const std::exception&) {
    // Out of memory: nothing was written.
    return false;
  }
}

}  // namespace platform::registry
