/*
 * Reads the system's local date unless a copied fixed date overrides it.
 */
#include "platform/clock.h"

#include <ctime>
#include <optional>

namespace formix::platform {
namespace {
std::optional<CalendarDate> fixedDate;
}

CalendarDate Today() {
  if (fixedDate) return *fixedDate;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: 126 and 0 become 2026 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

void UseFixedDate(const CalendarDate* date) {
  if (date) {
    fixedDate = *date;
  } else {
    fixedDate.reset();
  }
}

}  // namespace formix::platform
