/*
 * Pads numbers to a column width and turns a bad index into an exception whose message names the
 * index and its bounds.
 */
#include "platform/text.h"

#include <stdexcept>

namespace formix {

std::string RightAligned(long value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() >= width) return digits;
  return std::string(width - digits.size(), ' ') + digits;
}

void IndexOutOfRange(int index, int first, int last) {
  throw std::out_of_range("index " + std::to_string(index) + " outside " + std::to_string(first) + ".." +
                          std::to_string(last));
}

}  // namespace formix
