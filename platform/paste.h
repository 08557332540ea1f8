// Text the terminal marked as pasted (bracketed paste), taken as one piece
// instead of as keys typed one by one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace formix::platform {

struct Paste {
  // In the characters of the key stream (code page 437, or a character's
  // spelling on the form), each line end as Enter (13), tabs as 9; other
  // control characters and escape sequences are left out.
  std::string text;
  // Characters left out because no key stands for them (an emoji).
  std::size_t refused = 0;

  // The lines, the last one counted also without a line end.
  int LineCount() const;
  // The first line, without its end.
  std::string_view FirstLine() const { return std::string_view(text).substr(0, text.find('\r')); }
  // Something after the first line's end.
  bool HasMoreThanOneLine() const {
    const std::size_t end = text.find('\r');
    return end != std::string::npos && end + 1 < text.size();
  }
};

inline int Paste::LineCount() const {
  int lines = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    ++lines;
    const std::size_t end = text.find('\r', start);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace formix::platform
