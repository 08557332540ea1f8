// The lines of a message file, a WordStar document, plain ASCII or UTF-8, as
// the reader and the editor's file reading take them. A line ends at a line
// feed, a carriage return or both (a WordStar soft return too); the file ends
// at its end or at a byte 26; byte 29 brackets skipped bytes; letters become
// capitals. A line that is valid UTF-8 and holds characters beyond ASCII is
// read as UTF-8, each character in the form's ASCII spelling and "?" for one
// the form cannot carry. Any other line is WordStar's: the top bit of its
// bytes is dropped (WordStar's top-bit bytes are followed by ASCII, which
// never makes a valid UTF-8 character).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace formix {

inline constexpr std::size_t MaxReadLength = 255;
// A file that goes on this long without a line of text, or with a line this
// long, is no message (a disk image, a sparse file): reading it to its end
// would hold the operator for nothing.
inline constexpr std::uint64_t MaxBytesWithoutText = 1 << 20;

struct CleanedLine {
  std::string text;
  bool replaced = false;  // a character the form cannot carry became "?"
  bool endless = false;   // no line end within MaxBytesWithoutText bytes; the rest is not read
};

// Whether the lines of a file still read as a message could.
class TextWatch {
 public:
  explicit TextWatch(const platform::FileChannel& file) : file_(file), lastText_(file.BytesRead()) {}
  // After each line: why the file cannot be a message, or empty.
  std::string_view Verdict(const CleanedLine& line);

 private:
  const platform::FileChannel& file_;
  std::uint64_t lastText_;  // bytes read when the last line with text ended
};

// The next cleaned line of `file`: at most MaxReadLength characters of 32 to
// 127, upper case, without trailing blanks.
CleanedLine ReadCleanedLine(platform::FileChannel& file);
inline std::string ReadMessageLine(platform::FileChannel& file) { return ReadCleanedLine(file).text; }

// A line of a data file in the form's spelling, case kept, when it is UTF-8
// beyond ASCII; any other line as it is.
std::string InFormSpelling(std::string_view line);

}  // namespace formix
