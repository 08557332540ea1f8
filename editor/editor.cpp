#include "editor/editor.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "editor/cursor_movement.h"
#include "editor/editor_dialogs.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/key_dispatch.h"
#include "editor/undo_history.h"
#include "platform/program_end.h"
#include "base/console_io.h"
#include "base/run_state.h"
#include "base/shared_messages.h"

namespace formix {
namespace {

void StartBlank() {
  Editor.BlankLine = MakeEditorLine("");
  Editor.DeletedLine = Editor.BlankLine;
  Editor.CurrentLine = 1;
  Editor.CurrentColumn = 1;
  Editor.TopLine = 1;
  Editor.WorkLine.Clear();
  for (EditorLine& line : Editor.EditorLines) line = Editor.BlankLine;
  Editor.BlockBegin = Editor.BlockEnd = {};
  Editor.BlockHidden = false;
  Editor.LastSearch.Clear();
  Editor.HasSearched = false;
}

void WarnMfrLeftOut(int kept, int leftOut) {
  SetBackground(0);
  ClearScreen();
  std::string why = "The mini-editor holds " + std::to_string(EditorLineCapacity) + " lines: " +
                    std::to_string(TheRun.MessageLineCount) + " message lines, \"!\" and " + std::to_string(kept) +
                    " MFR lines.";
  std::string what = std::to_string(leftOut) + (leftOut == 1 ? " line" : " lines") + " at the end of the MFR " +
                     (leftOut == 1 ? "is" : "are") + " left out.";
  WarnMfrTooLong(kept, why, what);
}

// The store as editor lines: the body, a "!" line and the MFR. With a full
// body and a full MFR that is one line more than the editor holds: the last
// MFR line stays out, and the operator is told so.
void LoadStore() {
  int line = 0;
  int leftOut = 0;
  auto place = [&line, &leftOut](std::string_view text) {
    if (line == EditorLineCapacity) {
      ++leftOut;
      return;
    }
    Editor.EditorLines[++line] = MakeEditorLine(text);
  };
  for (int k = 1; k <= TheRun.MessageLineCount; ++k) place(TheRun.MessageText[k]);
  if (TheRun.MfrLineCount > 0) {
    place("!");
    for (int k = 1; k <= TheRun.MfrLineCount; ++k) place(TheRun.MfrText[k]);
  }
  // The blank line after the text counts as text too.
  Editor.LastLine = static_cast<std::int16_t>(
      std::min(TheRun.MessageLineCount + TheRun.MfrLineCount + 1, EditorLineCapacity));
  if (leftOut > 0) WarnMfrLeftOut(TheRun.MfrLineCount - leftOut, leftOut);
}

// Ends the program once the text is in a file. Returns, for the editor
// again, when the operator leaves the save dialog with text no file holds.
void StopMessageTooLong() {
  SetBackground(0);
  ClearScreen();
  Beep();
  UseColor(AlertColor);
  // The page figure is 20 (400 lines) as a real in its shortest exponential form.
  WriteMessageTooLong("i.e., Msg text in mini-editor exceeds  2.0E+01 TTY pages,");
  UseColor(PromptColor);
  EndLine();
  Write("Strike any key to save file (if not done already)");
  EndLine();
  Write("and then return to DOS ");
  ReadWholeKey();
  // A failed save is offered again.
  SaveOutcome outcome = SaveOutcome::Failed;
  while (outcome == SaveOutcome::Failed) outcome = SaveMessageText();
  if (outcome == SaveOutcome::Saved || !TextOnlyInMemory()) platform::EndProgram(0);
}

int BodyLinesInEditor() {
  int count = 0;
  for (int line = 1; line <= Editor.LastLine && Editor.EditorLines[line][1] != '!'; ++line) {
    if (!IsBlank(Editor.EditorLines[line].View())) ++count;
  }
  return count;
}

void WarnMfrTooLongOnClearScreen() {
  SetBackground(0);
  ClearScreen();
  WarnMfrTooLong();
}

}  // namespace

// The body is every non-blank line before the first "!" line; the MFR every
// line after it, blank ones included.
bool HandEditorTextToStore() {
  if (BodyLinesInEditor() > MaxMessageLines) {
    StopMessageTooLong();
    return false;
  }
  int line = 1;
  int stored = 0;
  for (; line <= Editor.LastLine && Editor.EditorLines[line][1] != '!'; ++line) {
    if (IsBlank(Editor.EditorLines[line].View())) continue;
    TheRun.MessageText[++stored] = Editor.EditorLines[line].View();
  }
  TheRun.MessageLineCount = static_cast<std::int16_t>(stored);

  stored = 0;
  if (line <= Editor.LastLine) {
    // Text typed after the "!" is the MFR's first line: dropped, it would
    // be neither printed nor rescued.
    const std::string_view separator = Editor.EditorLines[line].View();
    const std::string_view heading = separator.substr(1, separator.find_last_not_of(' '));
    if (!heading.empty()) TheRun.MfrText[++stored] = MakeEditorLine(heading).View();
    for (++line; line <= Editor.LastLine; ++line) {
      if (stored == MaxMfrLines) {
        WarnMfrTooLongOnClearScreen();
        break;
      }
      TheRun.MfrText[++stored] = Editor.EditorLines[line].View();
    }
  }
  TheRun.MfrLineCount = static_cast<std::int16_t>(stored);
  return true;
}

std::string UnsavedText() {
  std::string text;
  auto add = [&text](std::string_view line) {
    text += line;
    text += "\r\n";
  };
  if (TheRun.EditorHoldsText) {
    if (!TextOnlyInMemory()) return text;
    for (int line = 1; line <= Editor.LastLine; ++line) add(Editor.EditorLines[line].View());
    return text;
  }
  if (!TheRun.StoreOnlyInMemory) return text;
  for (int line = 1; line <= TheRun.MessageLineCount; ++line) add(TheRun.MessageText[line]);
  if (TheRun.MfrLineCount > 0) {
    add("!");
    for (int line = 1; line <= TheRun.MfrLineCount; ++line) add(TheRun.MfrText[line]);
  }
  return text;
}

void RunEditor(bool loadExisting) {
  StartBlank();
  if (loadExisting) {
    LoadStore();
  } else {
    Editor.LastLine = 1;
    InsertFile(false);
    Editor.CurrentLine = 1;
    Editor.CurrentColumn = 1;
  }
  // What was read is in a file; a store that never reached one is not.
  if (loadExisting && TheRun.StoreOnlyInMemory) {
    NoteTextNotInFile();
  } else {
    NoteTextInFile();
  }
  TheRun.EditorHoldsText = true;
  ForgetUndoHistory();  // undo goes back as far as the text the editor starts with
  DrawEditorScreen();
  TopOfMessage();
  // After a failed save the operator is back in the editor with the text,
  // and after leaving unsaved text that is too long to hand back, too.
  do {
    do {
      EditorKeyLoop();
    } while (SaveMessageText() == SaveOutcome::Failed);
  } while (!HandEditorTextToStore());
  TheRun.StoreOnlyInMemory = TextOnlyInMemory();
  TheRun.EditorHoldsText = false;
}

}  // namespace formix
