// The date line of the status bar and the calendar names behind it.
#pragma once

#include <array>
#include <string>

#include "platform/SysUtils.h"

// Our own table, Sunday first, so the line reads the same whatever the user's locale.
extern const std::array<const char*, 7> WeekDayNames;

// "yyyy年mm月dd日 星期X" for the date; the time of day plays no part.
std::string DateLine(const platform::TDateTime& date);

// How long until the date line may have to change: the next local midnight, but at most a
// minute, so that a clock change or a suspended machine is noticed soon after.
unsigned MillisecondsToNextDateCheck(const platform::TDateTime& now);
