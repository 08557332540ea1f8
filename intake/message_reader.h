// Reading a message file (WordStar document or plain ASCII) into the message
// store. The format: a line ends at a line feed, a carriage return or both
// (a WordStar soft return too); the file ends at its end or at a byte 26; byte 29 brackets skipped
// bytes; letters become capitals; lines beginning with "." are formatting
// commands; the first line beginning with "!" starts the MFR section.
#pragma once

#include <string>
#include <string_view>

namespace formix {

// The next cleaned line of the file open on WorkFile: at most 255
// characters of 32 to 127, upper case, without trailing blanks.
std::string ReadMessageLine();

// Reads the file open on WorkFile (named by MessageFileName) into the store,
// with its progress lines; hands files with overlong lines to the editor.
// Closes the file. May end the program (text too long, Esc).
void ReadMessageFile();

// "reading line <n>" over the start of the current row, in NormalColor:
// the progress line of the reader and of the editor's file reading.
void WriteReadingProgress(int lineNumber);

// The lines that say a message body is over 400 lines, shared by the reader
// and the editor: "Message is longer than 400 lines." in the current colour,
// then the advice to split it, in WarningColor, each ended. `detail` (the
// editor's page figure line) goes between them when not empty.
void WriteMessageTooLong(std::string_view detail);

// The warning that an MFR section of more than 100 lines keeps its first 100,
// at the cursor, ending with a key read. The reader and the editor share it.
void WarnMfrTooLong();

}  // namespace formix
