// The rescue of the text when the program itself fails (a fault such as
// SIGSEGV): a handler of such a signal may make system calls only, so the
// text and the names to write it under are prepared before, while the
// program runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace formix::platform {

// The names to try, in order; the first that can be created as a new file
// takes the text. Once, at start-up.
void PrepareRescuePaths(const std::vector<std::string>& paths);

// The text that exists only in memory, in the message file format; empty
// when there is nothing to rescue. Again after every change of the text.
void PrepareRescueText(std::string_view text);

// From the handler of a fault: the prepared text into the first free name,
// behind a dot line (which a reader of message files skips) that says how
// the program failed, written out and synced. Returns the name written, or
// nullptr. Only async-signal-safe calls.
const char* WriteRescueOnFault(int signalNumber);
// Then, with the terminal given back: a line on standard error that says
// the program failed and where the text is (`rescuedTo`, or nullptr).
void WriteFaultNote(const char* rescuedTo);

}  // namespace formix::platform
