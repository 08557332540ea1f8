#include "printing/page_items.h"

#include <algorithm>

#include "base/run_state.h"

namespace formix {

std::string TwoDigit(int value) {
  if (value >= 0 && value < 10) return {'0', static_cast<char>('0' + value)};
  return RightAligned(value, 2);
}

std::string ClassificationLetters() { return std::string(4, TheRun.MessageHeader.Classification.First()); }

std::string DayTimeGroupField() { return PadRight(TheRun.MessageHeader.DayTimeGroup, 7); }

PageLines LinesOfPage(int page) {
  int first = std::max(1, (page - 1) * LinesPerPage + 1);
  return {first, std::min(page * LinesPerPage, static_cast<int>(TheRun.MessageLineCount))};
}

}  // namespace formix
