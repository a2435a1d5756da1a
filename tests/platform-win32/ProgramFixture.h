// What the Windows layer's tests share: a fresh application over an empty settings store, with
// every message box recorded instead of shown; and reading a window as the user sees it.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Dialogs.h"

class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Each box the program put up, as "text|flags", answered with `answer_`.
  std::vector<std::string> boxes_;
  int answer_ = platform::idCancel;

 private:
  std::unique_ptr<platform::TApplication> app_;
};

// A window's text in UTF-8.
std::string TextOf(HWND window);

// Polls from a thread other than the program's, which meanwhile runs a loop of its own.
bool Eventually(const std::function<bool()>& condition, int milliseconds = 15000);
