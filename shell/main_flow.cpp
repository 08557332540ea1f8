#include "shell/main_flow.h"

#include <cstdio>
#include <exception>
#include <string>

#include "editor/editor.h"
#include "header/header_stage.h"
#include "intake/message_reader.h"
#include "platform/printer_channel.h"
#include "platform/program_end.h"
#include "platform/terminal.h"
#include "printing/mfr.h"
#include "printing/page_loop.h"
#include "printing/printer_profile.h"
#include "base/console_io.h"
#include "base/file_lookup.h"
#include "shell/main_menu.h"
#include "base/run_state.h"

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

// The message file named by the first argument, opened on WorkFile; false
// (reported when a name was given) sends the operator to the main menu.
bool CommandLineFileFound(int argc, char** argv) {
  if (argc < 2) {
    TheRun.MessageFileName.Clear();
    return false;
  }
  TheRun.MessageFileName = argv[1];
  const FileLookup lookup = FindFileOnPath(TheRun.MessageFileName);
  if (lookup) return true;
  Beep();
  UseColor(AlertColor);
  Write("Filename given on command line");
  Write(WhyNotOpened(lookup));
  EndLine();
  UseColor(NormalColor);
  return false;
}

}  // namespace

void DrawTitleScreen() {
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
  Write(TheRun.Printer->PrinterName());
  SetBackground(0);
  UseColor(NormalColor);
  WriteAt(29, 7, "Formats and prints files");
  WriteAt(34, 8, "for a DD173/2");
  WriteAt(31, 9, "(Joint Messageform)");
  GoTo(9, 12);
}

void RunMainFlow(int argc, char** argv) {
  platform::OpenPrinterChannel();
  DrawTitleScreen();
  ClearMessageStore();

  TheRun.TextSource = CommandLineFileFound(argc, argv) ? ' ' : MainMenu();
  if (TheRun.TextSource == 'E') {
    RunEditor(false);
  } else {
    // The command-line file or the one chosen in the menu is open on WorkFile.
    // The reader may hand it to the editor, and the text then counts as typed.
    ReadMessageFile();
  }

  EnterHeaderInfo(TheRun.TextSource);
  PrintPages();
  EndLine();
  if (MfrIsDue()) PrintMfr();
  // The run is complete only once the printer has taken every byte.
  platform::ClosePrinterChannel();
  EndLine();
  UseColor(NormalColor);
  Write("Formix completed.");
  EndLine();
  platform::EndProgram(0);
}

int RunProgram(const PrinterProfile& printer, int argc, char** argv) {
  if (!platform::TerminalConsole::Available()) {
    std::fprintf(stderr, "formix: standard input and output must be a terminal\n");
    return 1;
  }
  TheRun.Printer = &printer;
  static platform::TerminalConsole terminal;
  terminal.Start();
  platform::UseConsoleDevice(&terminal);
  int exitCode = 0;
  try {
    try {
      RunMainFlow(argc, argv);
    } catch (const platform::ProgramEnd& end) {
      exitCode = end.exitCode;
    }
    // Whatever reached the printer channel is sent before the program goes.
    try {
      platform::ClosePrinterChannel();
    } catch (const platform::ProgramEnd& end) {
      if (exitCode == 0) exitCode = end.exitCode;
    }
  } catch (const std::exception& fault) {
    terminal.Restore();
    std::fprintf(stderr, "formix: internal error: %s\n", fault.what());
    return 70;
  }
  terminal.Restore();
  return exitCode;
}

}  // namespace formix
