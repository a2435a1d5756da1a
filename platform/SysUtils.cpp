/*
 * Reads the local clock into a TDateTime, and derives a weekday and formatted text from the civil
 * date alone. Only Now depends on the time zone; the weekday and the formatting ignore both the
 * zone and the user's locale.
 */
#include "platform/SysUtils.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace platform {

TDateTime Now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  TDateTime result;
  result.Year = local.tm_year + 1900;
  result.Month = local.tm_mon + 1;
  result.Day = local.tm_mday;
  result.Hour = local.tm_hour;
  result.Minute = local.tm_min;
  result.Second = local.tm_sec;
  // Taken from the same time point as the seconds, so both describe one instant.
  result.Millisecond = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  return result;
}

int DayOfWeek(const TDateTime& date) {
  // Days since the epoch of the proleptic Gregorian calendar, from the civil date.
  const int y = date.Month <= 2 ? date.Year - 1 : date.Year;
  // Integer division truncates toward zero; subtracting 399 first makes negative years round down
  // to their era.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yearOfEra = y - era * 400;
  const int dayOfYear = (153 * (date.Month + (date.Month > 2 ? -3 : 9)) + 2) / 5 + date.Day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 1 January 1970: y is 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, so days
  // is 0 and the result is 5.
  const long days = static_cast<long>(era) * 146097 + dayOfEra - 719468;
  // 1 January 1970 was a Thursday, day 5 when Sunday is 1.
  return static_cast<int>(((days + 4) % 7 + 7) % 7) + 1;
}

std::string FormatDateTime(const std::string& pattern, const TDateTime& date) {
  std::ostringstream out;
  // The classic locale keeps a year such as 2024 from printing with digit grouping under any
  // global locale.
  out.imbue(std::locale::classic());
  out << std::setfill('0');
  for (std::size_t i = 0; i < pattern.size();) {
    // Matches are case-sensitive, and "mm" is always the month; a lone "y" or "m" falls through
    // and is copied.
    if (pattern.compare(i, 4, "yyyy") == 0) {
      // setw with fill '0' pads short values, so Year 7 prints as 0007 and Month 3 as 03.
      out << std::setw(4) << date.Year;
      i += 4;
    } else if (pattern.compare(i, 2, "mm") == 0) {
      out << std::setw(2) << date.Month;
      i += 2;
    } else if (pattern.compare(i, 2, "dd") == 0) {
      out << std::setw(2) << date.Day;
      i += 2;
    } else {
      // Bytes of a multi-byte character are never ASCII letters, so they are copied whole.
      out << pattern[i++];
    }
  }
  return out.str();
}

}  // namespace platform
