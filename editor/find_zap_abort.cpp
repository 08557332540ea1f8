// Zap, which asks in the prompt area at row 24 from column 40, and the
// program-abort dialog.
#include <algorithm>
#include <string>

#include "editor/editor_dialogs.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/text_anchor.h"
#include "platform/program_end.h"
#include "base/console_io.h"
#include "base/help_viewer.h"

namespace formix {
namespace {

void WriteAbortQuestion() {
  UseColor(TitleColor);
  SetBackground(0);
  ClearScreen();
  Write("Program abort requested, do you want to save message text?");
  EndLine();
  EndLine();
  UseColor(LabelColor);
  Write("     Options:  ");
  WriteOptionLine("Y   ", " Yes, save to a file and then abort to DOS");
  WriteOptionLine("               N   ", " No, discard message text and abort to DOS");
  WriteOptionLine("             <esc> ", " Do not abort and return to mini-editor");
  WriteOptionLine("               ?   ", " Help!  Explain this to me");
  EndLine();
  UseColor(PromptColor);
  Write("Waiting ");
  UseColor(NormalColor);
}

[[noreturn]] void Halt() {
  EndLine();
  Write("FORMIX halted.");
  EndLine();
  platform::EndProgram(0);
}

}  // namespace

void ZapAllText(EditorState& Editor) {
  StartPromptArea(Editor);
  WritePrompt("Zap (delete) all text? ");
  const std::uint8_t answer = ReadKey().character;
  if (answer == 'Y' || answer == 'y') {
    NoteEditAt(Editor, 1, 1);
    Editor.EditorLines.Fill(Editor.BlankLine);
    Editor.CurrentLine = Editor.CurrentColumn = Editor.TopLine = 1;
    RedrawText(Editor);
  }
  ClearPromptArea(Editor);
}

void RefusePaste(EditorState& Editor, int lines, int fit) {
  StartPromptArea(Editor);
  UseColor(WarningColor);
  Write("Paste of " + std::to_string(lines) + " lines, " + std::to_string(std::max(fit, 0)) + " fit. Any key");
  Beep();
  ReadKey();
  ClearPromptArea(Editor);
}

void AbortEditor(EditorState& Editor) {
  for (;;) {
    WriteAbortQuestion();
    const std::uint8_t key = ReadKey().character;
    EndLine();
    switch (key) {
      case '?':
        ShowHelp("edabort", Editor.data);
        ClearScreen();
        continue;
      case 'Y':
      case 'y':
        // The program ends only with the text in a file; after a failed
        // save, or Esc in the save dialog, the question comes again.
        if (SaveMessageText(Editor) != SaveOutcome::Saved) continue;
        // The end message on a screen of its own, not over the editor that
        // the save dialog has just redrawn.
        SetBackground(0);
        UseColor(NormalColor);
        ClearScreen();
        Halt();
      case 'N':
      case 'n':
        Halt();
      default:
        return;
    }
  }
}

}  // namespace formix
