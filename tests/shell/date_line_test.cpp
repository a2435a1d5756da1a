/*
 * Checks the status-bar date line and the timer delay that keeps it current. The line is checked
 * under the C, Chinese and German locales, because the user's locale must not change it. The delay
 * test shows the check running at the next midnight when that is under a minute away, and
 * otherwise once a minute.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "shell/unDays.h"

namespace {

platform::TDateTime Day(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0) {
  platform::TDateTime date;
  date.Year = year;
  date.Month = month;
  date.Day = day;
  date.Hour = hour;
  date.Minute = minute;
  date.Second = second;
  date.Millisecond = millisecond;
  return date;
}

struct DateLineCase {
  platform::TDateTime date;
  const char* line;
};

class DateLine : public ::testing::TestWithParam<const char*> {
 protected:
  // std::locale throws std::runtime_error for a locale that is not installed, so that locale's run
  // is skipped rather than failed; TearDown puts both C and C++ locales back to "C".
  void SetUp() override {
    // The user's locale and date settings must not change the line.
    std::setlocale(LC_ALL, GetParam());
    try {
      std::locale::global(std::locale(GetParam()));
    } catch (const std::runtime_error&) {
      GTEST_SKIP() << GetParam() << " is not installed";
    }
  }
  void TearDown() override {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
  }
};

TEST_P(DateLine, ReadsTheSameInEveryLocale) {
  // The leap-day case ends at 23:59:59 to show the time never moves the date. The year-2100 case
  // crosses a year that is not a leap year.
  const DateLineCase cases[] = {
      {Day(2008, 3, 5), "2008年03月05日 星期三"},
      {Day(2009, 1, 1), "2009年01月01日 星期四"},
      {Day(2026, 12, 13), "2026年12月13日 星期天"},
      {Day(2026, 12, 12), "2026年12月12日 星期六"},
      {Day(2024, 2, 29, 23, 59, 59), "2024年02月29日 星期四"},
      {Day(2000, 10, 9), "2000年10月09日 星期一"},
      {Day(1999, 12, 31), "1999年12月31日 星期五"},
      {Day(2100, 3, 2), "2100年03月02日 星期二"},
  };
  // The qualified name selects the free function; inside the test body, plain DateLine would name
  // the fixture class.
  for (const auto& c : cases) EXPECT_EQ(::DateLine(c.date), c.line);
}

INSTANTIATE_TEST_SUITE_P(Locales, DateLine, ::testing::Values("C", "zh_CN.UTF-8", "de_DE.UTF-8"));

// At 23:59:58.250 the wait is 1750 to midnight. At 23:58:00 midnight is 120000 away, so the wait
// is held to 60000.
TEST(NextDateCheck, WakesAtMidnightAndAtLeastEveryMinute) {
  const struct {
    platform::TDateTime now;
    unsigned milliseconds;
  } cases[] = {
      {Day(2026, 12, 31, 23, 59, 58, 250), 1750}, {Day(2026, 12, 31, 23, 59, 59, 999), 1},
      {Day(2026, 12, 31, 23, 58, 0), 60000},      {Day(2026, 12, 31, 0, 0, 0), 60000},
      {Day(2026, 12, 31, 12, 30, 0), 60000},
  };
  for (const auto& c : cases) EXPECT_EQ(MillisecondsToNextDateCheck(c.now), c.milliseconds);
}

}  // namespace
