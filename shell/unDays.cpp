/*
 * Builds the status bar's date line and works out how long to wait before checking the date again.
 */
#include "shell/unDays.h"

#include <algorithm>

const std::array<const char*, 7> WeekDayNames = {"星期天", "星期一", "星期二", "星期三",
                                                 "星期四", "星期五", "星期六"};

std::string DateLine(const platform::TDateTime& date) {
  // The index is DayOfWeek less one, read against the Sunday-first table.
  return platform::FormatDateTime("yyyy年mm月dd日", date) + " " +
         WeekDayNames[platform::DayOfWeek(date) - 1];
}

unsigned MillisecondsToNextDateCheck(const platform::TDateTime& now) {
  constexpr long kDay = 24L * 60 * 60 * 1000;
  constexpr long kAtMost = 60L * 1000;
  const long sinceMidnight =
      ((now.Hour * 60L + now.Minute) * 60 + now.Second) * 1000 + now.Millisecond;
  // Example: at 23:59:30.000 there are 30000 ms left, below the cap; at noon the cap gives 60000.
  // The floor of 1 keeps the wait above zero.
  return static_cast<unsigned>(std::clamp(kDay - sinceMidnight, 1L, kAtMost));
}
