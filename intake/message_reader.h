// Reading a message file (WordStar document or plain ASCII) into the message
// store, line by line as base/message_line.h takes them: lines beginning with
// "." are formatting commands; the first line beginning with "!" starts the
// MFR section.
#pragma once

#include "platform/file_system.h"

namespace formix {

enum class FileReading {
  Complete,
  // Lines wider than a message line were found and listed; the operator
  // chose to correct them in the mini-editor.
  LinesOverlong,
};

// Reads the message file open on `file` into the store, with its progress
// lines, and closes it. May end the program (text too long, Esc instead of
// going on to the editor).
FileReading ReadMessageFile(platform::FileChannel& file);

}  // namespace formix
