// Reading a message file (WordStar document or plain ASCII) into a message,
// line by line as base/message_line.h takes them: lines beginning with
// "." are formatting commands; the first line beginning with "!" starts the
// MFR section.
#pragma once

#include "base/print_job.h"
#include "platform/file_system.h"

namespace formix {

enum class FileReading {
  Complete,
  // Lines wider than a message line were found and listed; the operator
  // chose to correct them in the mini-editor, which reads the file afresh.
  // The message holds the body read until then (an overlong line as an
  // empty one) and no MFR.
  LinesOverlong,
};

struct MessageFile {
  Message message;
  FileReading reading = FileReading::Complete;
};

// Reads the message file open on `file`, with its progress lines, and closes
// it. May end the program (text too long, Esc instead of going on to the
// editor).
MessageFile ReadMessageFile(platform::FileChannel& file);

}  // namespace formix
