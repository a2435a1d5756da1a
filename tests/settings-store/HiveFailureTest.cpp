// A hive the store cannot or must not use, and a folder it cannot write: reading gives the
// default, writing raises, nothing that is there is changed, and the user can be told why.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "HiveFixture.h"
#include "StoreFixture.h"
#include "platform/Registry.h"
#include "platform/hive/HiveFile.h"
#include "settings/unFunction.h"

using namespace std::string_literals;

namespace {

std::string WriteError(const std::string& name = "QuovastaName", const std::string& text = "New") {
  try {
    WriteSetting(name, text);
  } catch (const platform::ERegistryException& error) {
    return error.what();
  }
  return "nothing raised";
}

// What the user is told, naming the file or its folder.
std::string Damaged(const std::string& file) {
  return "设置文件“" + file + "”已损坏，程序暂时使用默认设置。请修复或删除该文件后重新运行程序。";
}
std::string TooLarge(const std::string& file) {
  return "设置文件“" + file +
         "”大小异常（超过 16 MB），不是本程序的设置文件。程序暂时使用默认设置。";
}
std::string Unreadable(const std::string& file) {
  return "无法读取设置文件“" + file + "”，程序暂时使用默认设置。";
}
std::string Untrusted(const std::string& folder) {
  return "设置文件夹“" + folder +
         "”不属于当前用户，或其他用户也能修改其中的文件。为安全起见，程序不使用其中的设置，"
         "暂时使用默认设置。";
}

std::string Folder() { return hive_fixture::ConfigHome() + "/quovasta"; }

// Nothing but the hive and its lock file is ever made in the folder.
void ExpectOnlyTheHiveInItsFolder() {
  for (const std::string& entry : hive_fixture::FolderEntries(Folder())) {
    EXPECT_TRUE(entry == "HKEY_CURRENT_USER.reg" || entry == "HKEY_CURRENT_USER.reg.lock") << entry;
  }
}

// Each hive holds the name the test asks for, so that a parser that skips what it does not
// understand would be caught reading it.
const std::string kGood =
    "Windows Registry Editor Version 5.00\n\n"
    "[HKEY_CURRENT_USER\\Software\\Vozod\\Ruzov\\2v3a5v7e9]\n"
    "\"QuovastaName\"=\"Stored\"\n";

TEST_F(StoreTest, ADamagedHiveIsNeitherReadNorChanged) {
  const std::vector<std::pair<const char*, std::string>> hives = {
      {"not text", "\x00\x01\xfe\xff"s + kGood},
      {"empty file", ""},
      {"no header", kGood.substr(kGood.find('['))},
      {"other version", "Windows Registry Editor Version 6.00\n" + kGood.substr(kGood.find('\n'))},
      {"UTF-16 export", "\xff\xfeW\0i\0n\0"s + kGood},
      {"invalid UTF-8", kGood + "\"Other\"=\"\xC3\x28\"\n"},
      {"other root", kGood + "[HKEY_LOCAL_MACHINE\\Software]\n"},
      {"value before any key",
       "Windows Registry Editor Version 5.00\n\"a\"=\"b\"\n" + kGood.substr(kGood.find('['))},
      {"deleted value", kGood + "\"Other\"=-\n"},
      {"deleted key", kGood + "[-HKEY_CURRENT_USER\\Software\\Other]\n"},
      {"unescaped backslash", kGood + "\"Other\"=\"C:\\dir\"\n"},
      {"unclosed quote", kGood + "\"Other\"=\"text\n"},
      {"text after the string", kGood + "\"Other\"=\"text\" more\n"},
      {"bad dword", kGood + "\"Other\"=dword:fffffffff\n"},
      {"bad byte", kGood + "\"Other\"=hex:01,2\n"},
      {"unfinished continuation", kGood + "\"Other\"=hex:01,\\\n"},
      {"stray line", kGood + "QuovastaName=Other\n"},
      {"empty key name", kGood + "[HKEY_CURRENT_USER\\Software\\\\x]\n"},
      {"NUL byte", kGood + "\0\n"s},
      {"NUL in a string", kGood + "\"Other\"=\"a\0b\"\n"s},
  };
  for (const auto& [label, bytes] : hives) {
    SCOPED_TRACE(label);
    StartAfresh();
    hive_fixture::WriteBytes(hive_fixture::HivePath(), bytes);
    EXPECT_EQ(ReadSetting("QuovastaName", "Default"), "Default");
    EXPECT_EQ(WriteError(), "Failed to set data for 'QuovastaName'");
    EXPECT_EQ(SettingsProblem(), Damaged(hive_fixture::HivePath()));
    EXPECT_EQ(hive_fixture::ReadBytes(hive_fixture::HivePath()), bytes);
    ExpectOnlyTheHiveInItsFolder();
  }
  StartAfresh();
  hive_fixture::WriteBytes(hive_fixture::HivePath(), kGood);
  EXPECT_EQ(ReadSetting("QuovastaName", "Default"), "Stored");
  EXPECT_EQ(SettingsProblem(), "");

  // A path that is not UTF-8 is still told, as far as it is text.
  const std::string home = hive_fixture::ConfigHome() + "/caf\xE9";
  ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  hive_fixture::WriteBytes(home + "/quovasta/HKEY_CURRENT_USER.reg", "damaged");
  EXPECT_EQ(SettingsProblem(),
            Damaged(hive_fixture::ConfigHome() + "/caf\uFFFD/quovasta/HKEY_CURRENT_USER.reg"));
}

// Each blocks the store with a file or folder in the way, which fails also for root.
TEST_F(StoreTest, AStoreThatCannotBeWrittenGivesDefaultsAndRaises) {
  // In the way of the config folder, the program's folder, and a parent of the config folder.
  for (const std::string place : {"", "/quovasta", "/parent"}) {
    SCOPED_TRACE(place);
    StartAfresh();
    const std::string file = hive_fixture::ConfigHome() + place;
    hive_fixture::WriteBytes(file, "in the way");
    std::string hive = hive_fixture::HivePath();
    if (place == "/parent") {
      ::setenv("XDG_CONFIG_HOME", (file + "/config").c_str(), 1);
      hive = file + "/config/quovasta/HKEY_CURRENT_USER.reg";
    }
    EXPECT_EQ(ReadSetting("QuovastaUrl", "http://"), "http://");
    EXPECT_EQ(WriteError(), "Failed to set data for 'QuovastaName'");
    EXPECT_EQ(SettingsProblem(), Unreadable(hive));
    EXPECT_EQ(hive_fixture::ReadBytes(file), "in the way");
  }
  // And the hive's own place taken by a folder, and by a pipe.
  for (const bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "pipe" : "folder");
    StartAfresh();
    hive_fixture::MakeFolders(pipe ? Folder() : hive_fixture::HivePath());
    if (pipe) {
      ASSERT_EQ(::mkfifo(hive_fixture::HivePath().c_str(), 0600), 0);
    }
    EXPECT_EQ(ReadSetting("QuovastaUrl", "http://"), "http://");
    EXPECT_EQ(WriteError(), "Failed to set data for 'QuovastaName'");
    EXPECT_EQ(SettingsProblem(), Unreadable(hive_fixture::HivePath()));
  }
}

// A link planted in the hive's place is not followed to wherever it points, and not replaced.
TEST_F(StoreTest, ASymbolicLinkInPlaceOfTheHiveIsNotFollowed) {
  const std::string target = hive_fixture::ConfigHome() + "/elsewhere.reg";
  hive_fixture::WriteBytes(target, kGood);
  hive_fixture::MakeFolders(Folder());
  std::filesystem::create_symlink(target, hive_fixture::HivePath());
  EXPECT_EQ(ReadSetting("QuovastaName", "Default"), "Default");
  EXPECT_EQ(WriteError(), "Failed to set data for 'QuovastaName'");
  EXPECT_EQ(SettingsProblem(), Unreadable(hive_fixture::HivePath()));
  EXPECT_TRUE(std::filesystem::is_symlink(hive_fixture::HivePath()));
  EXPECT_EQ(hive_fixture::ReadBytes(target), kGood);
}

// A valid hive of exactly `size` bytes: kGood and a comment that fills it up.
std::string GoodHiveOfSize(std::size_t size) {
  return kGood + ";" + std::string(size - kGood.size() - 2, 'x') + "\n";
}

// A file beyond any settings file's size is refused before it is read, even one that would parse.
TEST_F(StoreTest, AHiveBeyondAnySettingsFileSizeIsRefusedUnread) {
  using platform::registry::kMaxHiveFileSize;
  struct SizeCase {
    const char* label;
    std::string bytes;
    off_t sparseSize;  // when not 0, the file is extended to this size without using the disk
    bool used;
  };
  const std::vector<SizeCase> cases = {
      {"at the limit", GoodHiveOfSize(kMaxHiveFileSize), 0, true},
      {"one byte beyond", GoodHiveOfSize(kMaxHiveFileSize + 1), 0, false},
      {"sparse 200 GB", kGood, off_t{200} << 30, false},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.label);
    StartAfresh();
    hive_fixture::WriteBytes(hive_fixture::HivePath(), c.bytes);
    if (c.sparseSize) {
      ASSERT_EQ(::truncate(hive_fixture::HivePath().c_str(), c.sparseSize), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(hive_fixture::HivePath().c_str(), &before), 0);
    EXPECT_EQ(ReadSetting("QuovastaName", "Default"), c.used ? "Stored" : "Default");
    EXPECT_EQ(SettingsProblem(), c.used ? "" : TooLarge(hive_fixture::HivePath()));
    if (c.used) continue;
    EXPECT_EQ(WriteError(), "Failed to set data for 'QuovastaName'");
    struct stat after {};
    ASSERT_EQ(::stat(hive_fixture::HivePath().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_blocks, before.st_blocks);
    if (!c.sparseSize) {
      EXPECT_EQ(hive_fixture::ReadBytes(hive_fixture::HivePath()), c.bytes);
    }
    ExpectOnlyTheHiveInItsFolder();
  }
}

// Such a file would not be read back: the write is refused and the file stays as it was.
TEST_F(StoreTest, AWriteThatWouldMakeTheHiveTooLargeIsRefused) {
  // A chain of keys as deep and with names as long as keys may have: some 130 KB in a section
  // line, over 30 MB written out, as each key is written with its full path.
  std::string deep = "[HKEY_CURRENT_USER";
  for (int depth = 0; depth < 512; ++depth) deep += "\\" + std::string(255, 'k');
  deep += "]\n";
  const std::vector<std::pair<const char*, std::pair<std::string, std::string>>> cases = {
      {"a text beyond the limit", {kGood, std::string(platform::registry::kMaxHiveFileSize, 'x')}},
      {"deep keys with long names", {kGood + deep, "New"}},
  };
  for (const auto& [label, hiveAndText] : cases) {
    SCOPED_TRACE(label);
    StartAfresh();
    hive_fixture::WriteBytes(hive_fixture::HivePath(), hiveAndText.first);
    EXPECT_EQ(WriteError("QuovastaUrl", hiveAndText.second),
              "Failed to set data for 'QuovastaUrl'");
    EXPECT_EQ(hive_fixture::ReadBytes(hive_fixture::HivePath()), hiveAndText.first);
    EXPECT_EQ(ReadSetting("QuovastaName", ""), "Stored");
    EXPECT_EQ(SettingsProblem(), "");
  }
}

struct TrustCase {
  const char* label;
  bool withHive;
  std::function<int()> change;  // of the folder or the hive; 0 when done
  bool asRoot;                  // giving a file away needs root
  bool used;
};

constexpr uid_t kNobody = 65534;
int GiveAway(const std::string& path) { return ::chown(path.c_str(), kNobody, kNobody); }
int SetMode(const std::string& path, mode_t mode) { return ::chmod(path.c_str(), mode); }

// Settings another user could have planted or changed are not the user's: neither read nor
// written, and nothing is made beside them.
TEST_F(StoreTest, AFolderOrHiveOthersMayChangeIsNotUsed) {
  const std::vector<TrustCase> cases = {
      {"folder of another user", true, [] { return GiveAway(Folder()); }, true, false},
      {"empty folder of another user", false, [] { return GiveAway(Folder()); }, true, false},
      {"folder everyone may write", true, [] { return SetMode(Folder(), 0777); }, false, false},
      {"empty folder everyone may write", false, [] { return SetMode(Folder(), 0777); }, false,
       false},
      {"folder the group may write", true, [] { return SetMode(Folder(), 0775); }, false, false},
      {"folder others may write, sticky", true, [] { return SetMode(Folder(), 01777); }, false,
       false},
      {"hive of another user", true, [] { return GiveAway(hive_fixture::HivePath()); }, true,
       false},
      {"hive others may write", true, [] { return SetMode(hive_fixture::HivePath(), 0646); }, false,
       false},
      {"hive the group may write", true, [] { return SetMode(hive_fixture::HivePath(), 0664); },
       false, false},
      {"readable by everyone is fine", true,
       [] { return SetMode(Folder(), 0755) | SetMode(hive_fixture::HivePath(), 0644); }, false,
       true},
  };
  for (const TrustCase& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.asRoot && ::geteuid() != 0) continue;
    StartAfresh();
    if (c.withHive) {
      hive_fixture::WriteBytes(hive_fixture::HivePath(), kGood);
    } else {
      hive_fixture::MakeFolders(Folder());
    }
    ASSERT_EQ(c.change(), 0);
    const std::vector<std::string> entries = hive_fixture::FolderEntries(Folder());
    const unsigned folderMode = hive_fixture::Mode(Folder());

    EXPECT_EQ(ReadSetting("QuovastaName", "Default"), c.used ? "Stored" : "Default");
    EXPECT_EQ(SettingsProblem(), c.used ? "" : Untrusted(Folder()));
    if (c.used) {
      WriteSetting("QuovastaName", "New");
      EXPECT_EQ(ReadSetting("QuovastaName", ""), "New");
      continue;
    }
    EXPECT_EQ(WriteError(), "Failed to set data for 'QuovastaName'");
    EXPECT_EQ(hive_fixture::FolderEntries(Folder()), entries);
    EXPECT_EQ(hive_fixture::Mode(Folder()), folderMode);
    if (c.withHive) {
      EXPECT_EQ(hive_fixture::ReadBytes(hive_fixture::HivePath()), kGood);
    }
  }
}

}  // namespace
