// The runtime library's date functions, independent of the user's locale.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

struct TDateTime {
  int Year = 1899;
  int Month = 12;
  int Day = 30;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int Millisecond = 0;
};

// The current local date and time.
TDateTime Now();
// 1 for Sunday up to 7 for Saturday.
int DayOfWeek(const TDateTime& date);
// Formats with the patterns yyyy, mm and dd; every other character is copied as it is.
std::string FormatDateTime(const std::string& pattern, const TDateTime& date);

// The error type that platform operations raise; its message is shown to the user as it is.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised when the browser control refuses a request.
class EOleError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace platform
