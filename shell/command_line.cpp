/*
 * Turns the argument vector into one action and at most one message file, and builds the texts
 * that answer --help and --version. Parsing prints nothing and opens nothing: it records the
 * outcome in a CommandLine, an unknown option included, and leaves output and exit code to the
 * caller. The texts come back as strings, with the printer's name and option file taken from the
 * profile.
 */
#include "shell/command_line.h"

#include "base/file_lookup.h"
#include "printing/printer_profile.h"

namespace formix {
namespace {

// Cuts trailing blanks only. The result views the caller's characters, so it must not outlive
// them.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

// For "-x a.txt -h" the result is Misuse with "-x" and the message file "a.txt": the later -h
// changes nothing, but file names are still taken.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  bool optionsEnded = false;
  for (int i = 1; i < argc && argv[i]; ++i) {
    const std::string_view argument = argv[i];
    // The length test makes "-" alone a file name, and keeps an empty argument from being read at
    // index 0.
    const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
    if (!isOption) {
      if (!line.hasMessageFile) {
        line.messageFile = argument;
        // The flag tells that a name was given, since an empty argument sets it too; later names
        // are dropped.
        line.hasMessageFile = true;
      }
      continue;
    }
    // Tested before the action, so that "--" still ends the options after one of them has decided.
    if (argument == "--") {
      optionsEnded = true;
    } else if (line.action != CommandLine::Action::Run) {
      // The first option has decided already.
    } else if (argument == "-h" || argument == "--help") {
      line.action = CommandLine::Action::Help;
    } else if (argument == "-V" || argument == "--version") {
      line.action = CommandLine::Action::Version;
    } else {
      line.action = CommandLine::Action::Misuse;
      line.misused = argument;
    }
  }
  return line;
}

std::string_view ProgramName(int argc, const char* const* argv) {
  std::string_view name = argc > 0 && argv[0] && *argv[0] ? argv[0] : "formix";
  // "/usr/bin/formix" gives "formix"; a name ending in a slash is kept whole instead of being cut
  // to nothing.
  if (auto slash = name.rfind('/'); slash != std::string_view::npos && slash + 1 < name.size()) {
    name.remove_prefix(slash + 1);
  }
  return name;
}

std::string VersionText(std::string_view program, const PrinterProfile& printer) {
  std::string text(program);
  // The literals are joined at compile time, so FORMIX_VERSION must be defined as a string
  // literal.
  text += " " FORMIX_VERSION " (";
  text += Trimmed(printer.PrinterName());
  text += ")\n";
  return text;
}

std::string UsageText(std::string_view program, const PrinterProfile& printer) {
  const std::string name(program);
  std::string text = "Usage: " + name + " [MESSAGE-FILE]\n";
  text += "       " + name + " -h | --help | -V | --version\n\n";
  text += "Formats a military message and prints it onto pre-printed DD173/2 forms\n";
  text += "in the OCR-A typeface, on the ";
  text += Trimmed(printer.PrinterName());
  text += ". MESSAGE-FILE, a WordStar or plain\n"
          "text file, is read at once; without it the main menu offers a file, the\n"
          "mini-editor and help. The run needs a terminal of at least 80 x 25.\n\n"
          "Options:\n"
          "  -h, --help     show this text and exit\n"
          "  -V, --version  show the program's name and version and exit\n"
          "  --             end of the options: a file named \"-x\" follows as \"-- -x\"\n\n"
          "Where the printer bytes go, FORMIX_LPT1:\n"
          "  unset              LPT1.PRN in the directory the program was started in\n"
          "  FILE or DEVICE     for example /dev/usb/lp0 (relative to that directory)\n"
          "  |COMMAND           a command that reads them, e.g. '|lp -d dd173 -o raw'\n"
          "  socket://HOST[:PORT]  a network printer, port 9100 when none is given\n\n";
  text += "Data files (SIG_BLKS.DAT, HELP_MSG.OVL";
  // A build whose profile names no option file lists just the two common data files.
  if (!printer.LoadOptionFile().empty()) text += ", " + std::string(printer.LoadOptionFile());
  text += ") and message files are\nlooked for in the current directory, then in each directory of PATH, then in\n";
  text += InstalledDataDirectory().path + ".\n\n";
  text += "Exit status:\n"
          "  0      the run ended by itself: printed, or left at a menu or an abort\n"
          "  1      standard input and output are not a terminal\n"
          "  2      an option that is not understood\n"
          "  70     an internal error, reported on standard error\n"
          "  N      an input or output failure (printer, disk): the system's error\n"
          "         number N, shown on the screen as \"I/O error N\"\n"
          "  128+N  ended by signal N (a hang-up, a termination); text not yet\n"
          "         saved is kept in FORMIX.SAV (or the first free FORMIX1-9.SAV)\n";
  return text;
}

}  // namespace formix
