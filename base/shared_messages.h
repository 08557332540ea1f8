// The messages the reader and the editor both show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace formix {

// "reading line <n>" over the start of the current row, in NormalColor:
// the progress line of the reader and of the editor's file reading.
void WriteReadingProgress(int lineNumber);

// A line of the file that the operator must see, over the progress line:
// "<label><n, 2 wide><what>" in NormalColor, then " -> " and the line in
// grey, each ended.
void ReportFileLine(std::string_view label, int lineNumber, std::string_view what, std::string_view line);

// What ReportFileLine says of a line in which "?" stands for characters that
// the form cannot print, so that no such change goes unseen.
inline constexpr std::string_view CannotPrint = " has characters the form cannot print:";

// The lines that say a message body is over 400 lines: "Message is longer
// than 400 lines." in the current colour, then the advice to split it, in
// WarningColor, each ended. `detail` (the editor's page figure line) goes
// between them when not empty.
void WriteMessageTooLong(std::string_view detail);

// The warning that an MFR section of more than 100 lines keeps its first 100,
// at the cursor, ending with a key read.
void WarnMfrTooLong();
// The same warning for an MFR that keeps its first `kept` lines, with the two
// lines that say why and what is left out.
void WarnMfrTooLong(int kept, std::string_view why, std::string_view leftOut);

// The lines of a text (lines ended by CR LF, numbered from 1) that begin
// with ".": a file of them read as a message takes them for WordStar dot
// commands and skips them.
std::vector<int> DotLinesOf(std::string_view text);
// How many and which, for the operator, in two rows of the screen at most:
// "2 lines begin with "." (lines 3 and 7): read back as a message," and
// "the file skips them as WordStar commands." (one line: "line 3 begins").
void WriteDotLinesNote(const std::vector<int>& lines);

}  // namespace formix
