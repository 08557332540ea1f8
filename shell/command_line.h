// The program's arguments: an optional message file and a few options that
// answer without a terminal.
#pragma once

#include <string>
#include <string_view>

namespace formix {

class PrinterProfile;

struct CommandLine {
  enum class Action { Run, Help, Version, Misuse };
  Action action = Action::Run;
  // The first argument that is no option; only it is used. Empty: none.
  std::string messageFile;
  bool hasMessageFile = false;
  std::string misused;  // the option that was not understood
};

// Options may stand anywhere before "--"; the first of them decides. "-" alone
// and everything after "--" are file names.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// What --help prints for the build, with the data directory in force.
std::string UsageText(std::string_view program, const PrinterProfile& printer);
// What --version prints: the program's name, version and printer.
std::string VersionText(std::string_view program, const PrinterProfile& printer);

// The name the program was started under, without its directory.
std::string_view ProgramName(int argc, const char* const* argv);

}  // namespace formix
