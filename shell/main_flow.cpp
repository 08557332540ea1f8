#include "shell/main_flow.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>

#include "editor/editor.h"
#include "header/header_stage.h"
#include "intake/message_reader.h"
#include "platform/code_page.h"
#include "platform/console.h"
#include "platform/fault_rescue.h"
#include "platform/printer_channel.h"
#include "platform/program_end.h"
#include "platform/terminal.h"
#include "printing/printer_profile.h"
#include "base/console_io.h"
#include "base/file_lookup.h"
#include "shell/command_line.h"
#include "shell/main_menu.h"
#include "shell/print_dialogues.h"
#include "shell/text_rescue.h"
#include "base/run_state.h"
#include "base/shared_messages.h"

namespace formix {
namespace {

void WriteFrameRow(char left, char fill, char right) {
  Write(left);
  Write(std::string(31, fill));
  Write(right);
}

void WriteAt(int column, int row, std::string_view text) {
  GoTo(column, row);
  Write(text);
}

// The message file named on the command line, opened on `file`; false
// (reported when a name was given) sends the operator to the main menu.
bool CommandLineFileFound(const char* messageFile, platform::FileChannel& file) {
  if (!messageFile) {
    TheRun.MessageFileName.Clear();
    return false;
  }
  TheRun.MessageFileName = platform::SystemNameToCp437(messageFile);
  const FileLookup lookup = OpenOnPath(TheRun.MessageFileName, file);
  if (lookup) return true;
  Beep();
  UseColor(AlertColor);
  Write("Filename given on command line");
  Write(WhyNotOpened(lookup));
  EndLine();
  UseColor(NormalColor);
  return false;
}

// An answer to --help or --version; false when it could not be written
// (a closed pipe, a full disk), which must not pass as success.
bool WriteAnswer(std::FILE* stream, const std::string& text) {
  return std::fputs(text.c_str(), stream) >= 0 && std::fflush(stream) == 0;
}

// The text that exists only in memory into a rescue file, and a line that
// says where (the terminal may be gone; the file is what counts).
void ReportRescue() {
  static bool done = false;  // once, whichever way out comes first
  if (done) return;
  done = true;
  const std::string text = UnsavedText();
  if (text.empty()) return;
  const std::string rescued = WriteRescueFile(text);
  const bool failed = rescued.empty();
  // A fault on the way out must not write the same text a second time.
  if (!failed) platform::PrepareRescueText({});
  EndLine();
  SetBackground(0);
  UseColor(failed ? AlertColor : WarningColor);
  if (failed) {
    Write("The unsaved text could not be written to a rescue file.");
  } else {
    Write("Unsaved text written to ");
    WriteGlyphs(rescued);
  }
  EndLine();
  // No one is asked at this end: the lines stay as typed, and are named.
  if (!failed) WriteDotLinesNote(DotLinesOf(text));
}

// The job the header stage has made of the message in the store.
PrintJob PrintJobOfRun() {
  PrintJob job;
  for (int i = 1; i <= std::min<int>(TheRun.MessageLineCount, MaxMessageLines); ++i) {
    job.message.body.push_back(TheRun.MessageText[i]);
  }
  for (int i = 1; i <= std::min<int>(TheRun.MfrLineCount, MaxMfrLines); ++i) job.message.mfr.push_back(TheRun.MfrText[i]);
  job.header = TheRun.MessageHeader;
  job.positions = TheRun.FormPositions;
  return job;
}

}  // namespace

void DrawTitleScreen(const PrinterProfile& printer) {
  constexpr char DoubleHorizontal = '\xCD', DoubleVertical = '\xBA';
  SetBackground(0);
  UseColor(FrameColor);
  ClearScreen();
  for (int row = 1; row <= 11; ++row) {
    GoTo(24, row);
    if (row == 1) {
      WriteFrameRow('\xC9', DoubleHorizontal, '\xBB');
    } else if (row == 5) {
      WriteFrameRow('\xCC', DoubleHorizontal, '\xB9');
    } else if (row == 11) {
      WriteFrameRow('\xC8', DoubleHorizontal, '\xBC');
    } else {
      WriteFrameRow(DoubleVertical, ' ', DoubleVertical);
    }
  }
  UseColor(PromptColor);
  WriteAt(31, 2, "F O R M I X !");
  UseColor(NormalColor);
  WriteAt(33, 3, "v3.6, 16 Jan 91");
  WriteAt(31, 4, "Printer: ");
  UseColor(InputColor);
  Write(printer.PrinterName());
  SetBackground(0);
  UseColor(NormalColor);
  WriteAt(29, 7, "Formats and prints files");
  WriteAt(34, 8, "for a DD173/2");
  WriteAt(31, 9, "(Joint Messageform)");
  GoTo(9, 12);
}

// What follows the editor writes from the top of a clear screen, not over
// the editor's frame.
void EditThenClearScreen(bool loadExisting) {
  RunEditor(loadExisting);
  SetBackground(0);
  ClearScreen();
}

void TakeTextFromFile(platform::FileChannel& file) {
  if (ReadMessageFile(file) == FileReading::Complete) return;
  TheRun.InsertFileName = TheRun.MessageFileName;
  EditThenClearScreen(false);
  // The store now holds the operator's corrections: a later return to the
  // editor must go on with them, not read the uncorrected file again.
  TheRun.TextSource = 'E';
}

void RunMainFlow(const PrinterProfile& printer, PrinterOptionDialogue option, platform::PrinterChannel& channel,
                 const char* messageFile) {
  channel.Open();
  DrawTitleScreen(printer);
  ClearMessageStore();

  platform::FileChannel message;
  if (CommandLineFileFound(messageFile, message)) {
    TheRun.TextSource = ' ';
  } else {
    const MenuChoice choice = MainMenu(printer, option, channel);
    TheRun.TextSource = choice.textSource;
    // The file the menu found is gone only if it went in the moment since.
    if (choice.textSource == 'F' && !message.OpenRead(choice.messagePath)) {
      platform::FailIo(ENOENT, "opening " + TheRun.MessageFileName.Str());
    }
  }
  if (TheRun.TextSource == 'E') {
    EditThenClearScreen(false);
  } else {
    TakeTextFromFile(message);
  }

  // Without message lines the header stage ends the run at once; what was
  // typed (an MFR section alone) must not go with it.
  const bool nothingToPrint = ComputePageCount() < 1;
  try {
    EnterHeaderInfo(TheRun.TextSource, EditThenClearScreen);
  } catch (const platform::ProgramEnd&) {
    if (nothingToPrint) ReportRescue();
    throw;
  }
  const PrintJob job = PrintJobOfRun();
  const PrintOutcome outcome = PrintForms(printer, job, channel);
  EndLine();
  if (MfrIsDue(job, outcome)) PrintMfr(printer, job, channel);
  // The run is complete only once the printer has taken every byte.
  channel.Close();
  EndLine();
  UseColor(NormalColor);
  Write("Formix completed.");
  EndLine();
  platform::EndProgram(0);
}

int RunProgram(const PrinterProfile& printer, PrinterOptionDialogue option, int argc, char** argv) {
  const CommandLine commandLine = ParseCommandLine(argc, argv);
  const std::string_view program = ProgramName(argc, argv);
  switch (commandLine.action) {
    case CommandLine::Action::Help:
      return WriteAnswer(stdout, UsageText(program, printer)) ? 0 : 1;
    case CommandLine::Action::Version:
      return WriteAnswer(stdout, VersionText(program, printer)) ? 0 : 1;
    case CommandLine::Action::Misuse:
      WriteAnswer(stderr, std::string(program) + ": unknown option \"" + commandLine.misused + "\"\n" +
                              UsageText(program, printer));
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  if (!platform::TerminalConsole::Available()) {
    std::fprintf(stderr, "formix: standard input and output must be a terminal\n");
    return 1;
  }
  NoteStartDirectory();
  // A fault's handler can only write what is ready: the names at once, the
  // text after every key.
  platform::PrepareRescuePaths(RescueFileCandidates());
  platform::SetBeforeKeyRead([] { platform::PrepareRescueText(UnsavedText()); });
  static platform::TerminalConsole terminal;
  terminal.Start(program);
  platform::UseConsoleDevice(&terminal);
  int exitCode = 0;
  platform::PrinterChannel channel;
  PrinterStallDialogue stallDialogue;
  channel.SetWait(&stallDialogue);
  try {
    try {
      // X at the notice of a terminal too small ends the run as at the main menu.
      if (!terminal.AwaitFullSize()) LeaveFromMainMenu();
      RunMainFlow(printer, option, channel, commandLine.hasMessageFile ? commandLine.messageFile.c_str() : nullptr);
    } catch (const platform::ProgramEnd& end) {
      exitCode = end.exitCode;
    }
    // Every end the program chooses leaves the text as the operator chose;
    // a signal or a failure must not take typed text with it.
    if (exitCode != 0) ReportRescue();
    // Whatever reached the printer channel is sent before the program goes.
    try {
      channel.Close();
    } catch (const platform::ProgramEnd& end) {
      if (exitCode == 0) exitCode = end.exitCode;
    }
  } catch (const std::exception& fault) {
    // A fault of the program's own must not take typed text with it either.
    try {
      ReportRescue();
    } catch (...) {
    }
    terminal.Restore();
    std::fprintf(stderr, "formix: internal error: %s\n", fault.what());
    return 70;
  }
  terminal.Restore();
  return exitCode;
}

}  // namespace formix
