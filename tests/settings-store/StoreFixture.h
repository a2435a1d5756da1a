// What the store's contract tests need from the platform under them: an empty store of their own
// for each test, and a way to plant values of any type, which the accessor cannot write.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace store_fixture {

// Value types, numbered as the registry numbers them.
enum : std::uint32_t {
  kRegSz = 1,
  kRegExpandSz = 2,
  kRegBinary = 3,
  kRegDword = 4,
  kRegMultiSz = 7,
};

void UseEmptyStore();
void DiscardStore();
// Stores a value with raw `data` (strings as UTF-16LE) under `key`, a path below
// HKEY_CURRENT_USER, creating the key. Plant before the store is written in any other way.
void PlantValue(const std::string& key, const std::string& name, std::uint32_t type,
                const std::string& data);
// Makes the store itself unusable, as a damaged hive file or a key deleted under the program.
void BreakStore();
// Whether the broken store is still as BreakStore left it: nothing wrote over it.
bool BrokenStoreUnchanged();

}  // namespace store_fixture

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { store_fixture::UseEmptyStore(); }
  void TearDown() override { store_fixture::DiscardStore(); }
  // For the next case of a table.
  void StartAfresh() {
    store_fixture::DiscardStore();
    store_fixture::UseEmptyStore();
  }
};
