// Every end of the program goes through one mechanism: an exception that
// main catches, so that the printer is flushed and the terminal restored on
// every way out.
#pragma once

#include <string_view>

namespace formix::platform {

struct ProgramEnd {
  int exitCode;
};

// An end the program chooses itself (exit code 0 for all of them).
[[noreturn]] void EndProgram(int exitCode = 0);

// An unhandled input or output failure: a line on the screen (more rows when
// a long path needs them) naming the operation with the system's error number
// and text, then the end with that number as exit code,
// e.g. "I/O error 28 (No space left on device) writing to the printer".
[[noreturn]] void FailIo(int errorNumber, std::string_view operation);
// The same with an error text of the program's own (error 106, a bad number).
[[noreturn]] void FailIo(int errorNumber, std::string_view errorText, std::string_view operation);

inline constexpr int InvalidNumericFormat = 106;

// After a termination signal (SIGHUP, SIGTERM, SIGQUIT, SIGINT): the end,
// with 128 plus the signal number as exit code. The key wait, pauses and
// printer writes look for one; elsewhere this does nothing.
void EndIfSignalled();

}  // namespace formix::platform
