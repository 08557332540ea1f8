#include "shell/main_flow.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>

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
#include "shell/sheet_view.h"
#include "shell/text_rescue.h"
#include "base/shared_messages.h"

namespace formix {
namespace {

// Passes the bytes on and keeps a copy of them.
class KeepingSink final : public platform::ByteSink {
 public:
  KeepingSink(platform::ByteSink& out, std::string& copy) : out_(out), copy_(copy) {}
  void Write(std::string_view bytes) override {
    out_.Write(bytes);
    copy_.append(bytes);
  }
  void Flush() override { out_.Flush(); }

 private:
  platform::ByteSink& out_;
  std::string& copy_;
};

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
bool CommandLineFileFound(RunValues& run, const char* messageFile, platform::FileChannel& file) {
  if (!messageFile) {
    run.messageFileName.Clear();
    return false;
  }
  run.messageFileName = platform::SystemNameToCp437(messageFile);
  const FileLookup lookup = OpenOnPath(run.messageFileName, run.settings.data, file);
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
void ReportRescue(RunValues& run) {
  if (run.rescued) return;
  run.rescued = true;
  const std::string text = UnsavedText(run);
  if (text.empty()) return;
  const std::string rescued = WriteRescueFile(run.settings.startDirectory, text);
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

// While it lives, what a fault's handler would write is made ready before
// every key: the run's text that exists only in memory.
class FaultRescueOf {
 public:
  explicit FaultRescueOf(const RunValues& run) {
    platform::SetBeforeKeyRead([&run] { platform::PrepareRescueText(UnsavedText(run)); });
  }
  ~FaultRescueOf() { platform::SetBeforeKeyRead(nullptr); }
  FaultRescueOf(const FaultRescueOf&) = delete;
  FaultRescueOf& operator=(const FaultRescueOf&) = delete;
};

// What follows the editor writes from the top of a clear screen, not over
// the editor's frame. The editor goes on with the run's text, or starts
// afresh on the message file.
void EditThenClearScreen(RunValues& run, bool goOn) {
  EditorState& editor = run.Editor();
  run.text = goOn ? RunEditor(editor, &run.text) : RunEditor(editor, nullptr, run.messageFileName);
  SetBackground(0);
  ClearScreen();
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

std::string UnsavedText(const RunValues& run) {
  if (run.editor && EditorHoldsText(*run.editor)) return EditorUnsavedText(*run.editor);
  return run.text.onlyInMemory ? MessageFileText(run.text.message) : std::string();
}

void TakeTextFromFile(RunValues& run, platform::FileChannel& file) {
  MessageFile read = ReadMessageFile(file);
  if (read.reading == FileReading::Complete) {
    run.text = {std::move(read.message), false};
    return;
  }
  EditThenClearScreen(run, false);
  // The text now holds the operator's corrections: a later return to the
  // editor must go on with them, not read the uncorrected file again.
  run.textSource = 'E';
}

void RunMainFlow(RunValues& run, const char* messageFile) {
  run.channel.Open();
  DrawTitleScreen(run.printer);

  platform::FileChannel message;
  if (CommandLineFileFound(run, messageFile, message)) {
    run.textSource = ' ';
  } else {
    KeepingSink keeping(run.channel, run.printerOptionBytes);
    const MenuChoice choice = MainMenu(run.printer, run.option, run.settings, keeping);
    run.textSource = choice.textSource;
    run.messageFileName = choice.messageFileName;
    // The file the menu found is gone only if it went in the moment since.
    if (choice.textSource == 'F' && !message.OpenRead(choice.messagePath)) {
      platform::FailIo(ENOENT, "opening " + run.messageFileName.Str());
    }
  }
  if (run.textSource == 'E') {
    EditThenClearScreen(run, false);
  } else {
    TakeTextFromFile(run, message);
  }

  // Without message lines the header stage ends the run at once; what was
  // typed (an MFR section alone) must not go with it.
  const bool nothingToPrint = PageCountOf(run.text.message) < 1;
  auto editor = [&run](const Message* goOnWith) {
    if (goOnWith) run.text.message = *goOnWith;
    EditThenClearScreen(run, goOnWith != nullptr);
    return run.text.message;
  };
  PrintJob job;
  try {
    SheetPreview preview(run.printer, run.printerOptionBytes);
    job = EnterHeaderInfo(run.text.message, run.textSource, editor, run.settings.data, &preview);
  } catch (const platform::ProgramEnd&) {
    if (nothingToPrint) ReportRescue(run);
    throw;
  }
  const PrintOutcome outcome = PrintForms(run.printer, job, run.channel);
  EndLine();
  if (MfrIsDue(job, outcome)) PrintMfr(run.printer, job, run.channel);
  // The run is complete only once the printer has taken every byte.
  run.channel.Close();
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
    std::fprintf(stderr, "%s: standard input and output must be a terminal\n", std::string(program).c_str());
    return 1;
  }
  // Before anything else: the directory the program was started in.
  RunValues run(printer, std::move(option), SettingsAtStart());
  platform::TerminalConsole& terminal = platform::TerminalConsole::OfThisProcess();
  terminal.Start(program);
  platform::UseConsoleDevice(&terminal);
  int exitCode = 0;
  // A fault's handler can only write what is ready: the names at once, the
  // text after every key.
  platform::PrepareRescuePaths(RescueFileCandidates(run.settings.startDirectory));
  const FaultRescueOf faultRescue(run);
  PrinterStallDialogue stallDialogue;
  run.channel.SetWait(&stallDialogue);
  try {
    try {
      // X at the notice of a terminal too small ends the run as at the main menu.
      if (!terminal.AwaitFullSize()) LeaveFromMainMenu();
      RunMainFlow(run, commandLine.hasMessageFile ? commandLine.messageFile.c_str() : nullptr);
    } catch (const platform::ProgramEnd& end) {
      exitCode = end.exitCode;
    }
    // Every end the program chooses leaves the text as the operator chose;
    // a signal or a failure must not take typed text with it.
    if (exitCode != 0) ReportRescue(run);
    // Whatever reached the printer channel is sent before the program goes.
    try {
      run.channel.Close();
    } catch (const platform::ProgramEnd& end) {
      if (exitCode == 0) exitCode = end.exitCode;
    }
  } catch (const std::exception& fault) {
    // A fault of the program's own must not take typed text with it either.
    try {
      ReportRescue(run);
    } catch (...) {
    }
    terminal.Restore();
    std::fprintf(stderr, "%s: internal error: %s\n", std::string(program).c_str(), fault.what());
    return 70;
  }
  terminal.Restore();
  return exitCode;
}

}  // namespace formix
