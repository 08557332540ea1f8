// The lines of a message file, a WordStar document or plain ASCII, as the
// reader and the editor's file reading take them. A line ends at a line
// feed, a carriage return or both (a WordStar soft return too); the file ends
// at its end or at a byte 26; byte 29 brackets skipped bytes; the top bit of
// WordStar's letters is dropped and letters become capitals.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace formix {

inline constexpr std::size_t MaxReadLength = 255;

// The next cleaned line of `file`: at most MaxReadLength characters of 32 to
// 127, upper case, without trailing blanks.
std::string ReadMessageLine(platform::FileChannel& file);

}  // namespace formix
