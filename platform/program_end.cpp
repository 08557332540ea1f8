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
  // As glyphs: a control byte in a typed file name must keep the report on its line.
  WriteGlyphs(std::string_view(report).substr(0, ScreenColumns - 1));
  screen.EndLine();
  screen.SetTextColor(7);
  // Exit codes are one byte; keep a failure from ever reading as success.
  int code = errorNumber & 0xFF;
  throw ProgramEnd{code == 0 ? 1 : code};
}

}  // namespace formix::platform
