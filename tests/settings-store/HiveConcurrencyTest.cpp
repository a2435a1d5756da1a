// Several programs writing the store at once, and a writer killed at any moment.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "HiveFixture.h"
#include "StoreFixture.h"
#include "platform/hive/Hive.h"
#include "settings/unFunction.h"

namespace {

// Runs `body` in a child process; its exit status is 0 when the body returned normally.
template <class Body>
pid_t Spawn(Body body) {
  // The child runs the body and leaves with _exit, so it never returns into the test runner; any
  // exception gives status 1.
  const pid_t pid = ::fork();
  if (pid == 0) {
    try {
      body();
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  return pid;
}

int ExitStatus(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  // A killed child reports 128 plus its signal, e.g. 137 for SIGKILL, the value checked after each
  // kill below.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Writer 3's round 7 writes "Writer3Value7" as "3007", so every value is distinct and names its
// own writer.
std::string ValueName(int writer, int round) {
  return "Writer" + std::to_string(writer) + "Value" + std::to_string(round);
}

TEST_F(StoreTest, ValuesWrittenByManyProgramsAtOnceAllSurvive) {
  constexpr int kWriters = 8;
  constexpr int kRounds = 15;
  std::vector<pid_t> writers;
  for (int writer = 0; writer < kWriters; ++writer) {
    writers.push_back(Spawn([writer] {
      for (int round = 0; round < kRounds; ++round) {
        WriteSetting(ValueName(writer, round), std::to_string(writer * 1000 + round));
      }
    }));
  }
  // All eight children must end with status 0 before the parent reads.
  for (const pid_t pid : writers) EXPECT_EQ(ExitStatus(pid), 0);
  for (int writer = 0; writer < kWriters; ++writer) {
    for (int round = 0; round < kRounds; ++round) {
      // All 120 values must be there; "lost" means one writer's save overwrote another's.
      EXPECT_EQ(ReadSetting(ValueName(writer, round), "lost"),
                std::to_string(writer * 1000 + round));
    }
  }
}

TEST_F(StoreTest, AWriterKilledAtAnyMomentLeavesAWholeHive) {
  const std::vector<std::string> texts = {std::string(30000, 'a'), std::string(20000, 'b')};
  WriteSetting("QuovastaName", texts[0]);
  // A fixed seed makes the kill moments the same on every run.
  std::mt19937 random(20240611);
  for (int attempt = 0; attempt < 40; ++attempt) {
    const pid_t writer = Spawn([&] {
      for (int round = 0;; ++round) WriteSetting("QuovastaName", texts[round % 2]);
    });
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 50000)(random));
    ::kill(writer, SIGKILL);
    ASSERT_EQ(ExitStatus(writer), 128 + SIGKILL);
    const std::string hive = hive_fixture::ReadBytes(hive_fixture::HivePath());
    // Killed anywhere in a write, the hive on disk must still parse and hold one whole text, never
    // a mix of the two.
    ASSERT_TRUE(platform::registry::ParseHive(hive)) << "attempt " << attempt;
    const std::string read = ReadSetting("QuovastaName", "");
    EXPECT_TRUE(read == texts[0] || read == texts[1]) << "attempt " << attempt;
  }
  // Whatever the killed writers left behind goes with the next write.
  WriteSetting("QuovastaUrl", "http://x.brenvale.example");
  for (const std::string& entry :
       hive_fixture::FolderEntries(hive_fixture::ConfigHome() + "/quovasta")) {
    EXPECT_TRUE(entry == "HKEY_CURRENT_USER.reg" || entry == "HKEY_CURRENT_USER.reg.lock") << entry;
  }
}

}  // namespace
