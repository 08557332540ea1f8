// The system's local date.
#pragma once

namespace formix::platform {

struct CalendarDate {
  int year;       // e.g. 2026
  int month;      // 1..12
  int day;        // 1..31
  int dayOfWeek;  // 0 = Sunday
};

CalendarDate Today();

// Tests: a fixed date instead of the system's; nullptr returns to the system date.
void UseFixedDate(const CalendarDate* date);

}  // namespace formix::platform
