// The program's entry and the fixed order of the stages of a run.
#pragma once

#include <memory>
#include <string>

#include "base/message_form.h"
#include "editor/editor.h"
#include "editor/editor_state.h"
#include "platform/file_system.h"
#include "platform/printer_channel.h"
#include "printing/printer_profile.h"
#include "shell/printer_option.h"
#include "shell/run_settings.h"

namespace formix {

// The whole program on the real terminal, printing on `printer`, with its
// own main-menu option if it has one; returns the exit code.
int RunProgram(const PrinterProfile& printer, PrinterOptionDialogue option, int argc, char** argv);

// A run as the main flow holds it: the build's printer and its main-menu
// option, the settings read at the start, the printer channel, and the
// values it hands from stage to stage. RunProgram makes it, so that what a
// rescue needs outlives the flow.
struct RunValues {
  RunValues(const PrinterProfile& build, PrinterOptionDialogue buildOption, RunSettings startSettings = {})
      : printer(build), option(std::move(buildOption)), settings(std::move(startSettings)) {}

  const PrinterProfile& printer;
  PrinterOptionDialogue option;
  const RunSettings settings;
  platform::PrinterChannel channel;
  FileName messageFileName;  // as given on the command line or typed at the main menu
  char textSource = ' ';     // 'E' (typed), 'F' (file from the main menu), blank (command line)
  EditedMessage text;        // the message as intake or the editor left it
  // The mini-editor, its mode and proposed names from one use to the next;
  // made when the run first goes into it, so that a run that takes its text
  // from a file never holds the editor's 500 lines.
  std::unique_ptr<EditorState> editor;
  EditorState& Editor() {
    if (!editor) {
      // Every member has its initializer: a value-initialization would
      // first zero all 35 KB of it, only to write them over.
      editor = std::make_unique_for_overwrite<EditorState>();
      editor->data = settings.data;
    }
    return *editor;
  }
  // What the main menu's printer option sent (the LaserJet's soft font): it
  // stays in the printer, so the preview of the sheets draws with it.
  std::string printerOptionBytes;
  bool rescued = false;      // the rescue is written once, whichever way out comes first
};

// The title screen with the build's printer name; leaves the cursor at column 9, row 12.
void DrawTitleScreen(const PrinterProfile& printer);

// Reads the message file open on `file` into the run's text. When it has
// overlong lines, the operator corrects them in the editor, which reads the
// file afresh; the text then counts as typed.
void TakeTextFromFile(RunValues& run, platform::FileChannel& file);

// Start-up after the console is set up, intake, header stage, printing and
// the completion message, on the message file named on the command line
// (nullptr: none). Ends by throwing platform::ProgramEnd; the run's channel
// is opened here, and closed here when the run completes.
[[noreturn]] void RunMainFlow(RunValues& run, const char* messageFile);

// The text that exists only in memory, in the message file format, or
// nothing: while the editor runs, its text when no file holds it; otherwise
// the run's text when it came from the editor and was never saved.
std::string UnsavedText(const RunValues& run);

}  // namespace formix
