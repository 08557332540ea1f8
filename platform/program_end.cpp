#include "platform/program_end.h"

#include <cstring>
#include <string>

#include "platform/console.h"

namespace formix::platform {

void EndProgram(int exitCode) { throw ProgramEnd{exitCode}; }

void FailIo(int errorNumber, std::string_view operation) {
  FailIo(errorNumber, std::strerror(errorNumber), operation);
}

void FailIo(int errorNumber, std::string_view errorText, std::string_view operation) {
  ScreenModel& screen = Screen();
  if (screen.CursorColumn() != 1) screen.EndLine();
  screen.SetBackground(0);
  screen.SetTextColor(12);
  std::string report = "I/O error " + std::to_string(errorNumber) + " (" + std::string(errorText) + ") " +
                       std::string(operation);
  // As glyphs: a control byte in a typed file name must keep the report on its
  // rows. A long report goes on in the rows below, since its end names the
  // file or the command that failed.
  constexpr std::size_t RowWidth = ScreenColumns - 1;
  for (std::size_t from = 0; from == 0 || from < report.size(); from += RowWidth) {
    WriteGlyphs(std::string_view(report).substr(from, RowWidth));
    screen.EndLine();
  }
  screen.SetTextColor(7);
  // Exit codes are one byte; keep a failure from ever reading as success.
  int code = errorNumber & 0xFF;
  throw ProgramEnd{code == 0 ? 1 : code};
}

}  // namespace formix::platform
