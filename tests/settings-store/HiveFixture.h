// Helpers for tests of the hive file itself: where it lives and what it holds.
#pragma once

#include <string>
#include <vector>

namespace hive_fixture {

// The test's own config folder, the value of XDG_CONFIG_HOME.
std::string ConfigHome();
std::string HivePath();
// The file's bytes; empty when it is missing.
std::string ReadBytes(const std::string& path);
// Folders and files as a user's usual umask (022) makes them, whatever the umask of the test's
// run: a folder or hive that others may write is not used.
void MakeFolders(const std::string& folder);
void WriteBytes(const std::string& path, const std::string& bytes);
// The names in a folder, sorted.
std::vector<std::string> FolderEntries(const std::string& folder);
// The permission bits of a file or folder.
unsigned Mode(const std::string& path);

}  // namespace hive_fixture
