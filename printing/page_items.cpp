/*
 * Builds the short fixed-width texts that go on a page.
 */
#include "printing/page_items.h"

namespace formix {

std::string TwoDigit(int value) {
  // 7 gives "07"; negative values and those from 10 up go to RightAligned.
  if (value >= 0 && value < 10) return {'0', static_cast<char>('0' + value)};
  return RightAligned(value, 2);
}

std::string ClassificationLetters(const MessageHeader& header) {
  return std::string(4, header.Classification.First());
}

std::string DayTimeGroupField(const MessageHeader& header) { return PadRight(header.DayTimeGroup, 7); }

}  // namespace formix
