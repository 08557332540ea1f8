#include "editor/editor.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "editor/cursor_movement.h"
#include "editor/editor_dialogs.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/key_dispatch.h"
#include "editor/undo_history.h"
#include "base/console_io.h"
#include "base/shared_messages.h"

namespace formix {
namespace {

void StartBlank(EditorState& Editor) {
  Editor.BlankLine = MakeEditorLine("");
  Editor.DeletedLine = Editor.BlankLine;
  Editor.CurrentLine = 1;
  Editor.CurrentColumn = 1;
  Editor.TopLine = 1;
  Editor.WorkLine.Clear();
  Editor.EditorLines.StartNew(Editor.BlankLine);
  Editor.BlockBegin = Editor.BlockEnd = {};
  Editor.BlockHidden = false;
  Editor.LastSearch.Clear();
  Editor.HasSearched = false;
  Editor.LastOptions = {};
  Editor.LastWasReplace = false;
  Editor.LastReplacement.Clear();
  Editor.ShownHit = {};
  Editor.FileSeparatorLabel.Clear();
  Editor.HasFileSeparatorLabel = false;
}

void WarnMfrLeftOut(int bodyLines, int kept, int leftOut) {
  SetBackground(0);
  ClearScreen();
  std::string why = "The mini-editor holds " + std::to_string(EditorLineCapacity) + " lines: " +
                    std::to_string(bodyLines) + " message lines, \"!\" and " + std::to_string(kept) +
                    " MFR lines.";
  std::string what = std::to_string(leftOut) + (leftOut == 1 ? " line" : " lines") + " at the end of the MFR " +
                     (leftOut == 1 ? "is" : "are") + " left out.";
  WarnMfrTooLong(kept, why, what);
}

// The message as editor lines: the body, a "!" line and the MFR. With a full
// body and a full MFR that is one line more than the editor holds: the last
// MFR line stays out, and the operator is told so.
void LoadMessage(EditorState& Editor, const Message& message) {
  int line = 0;
  int leftOut = 0;
  auto place = [&Editor, &line, &leftOut](std::string_view text) {
    if (line == EditorLineCapacity) {
      ++leftOut;
      return;
    }
    Editor.EditorLines.Set(++line, MakeEditorLine(text));
  };
  for (const MessageLine& text : message.body) place(text);
  if (!message.mfr.empty()) {
    place("!");
    for (const MfrLine& text : message.mfr) place(text);
  }
  const int bodyLines = static_cast<int>(message.body.size());
  const int mfrLines = static_cast<int>(message.mfr.size());
  // The blank line after the text counts as text too.
  Editor.LastLine = static_cast<std::int16_t>(std::min(bodyLines + mfrLines + 1, EditorLineCapacity));
  if (leftOut > 0) WarnMfrLeftOut(bodyLines, mfrLines - leftOut, leftOut);
}

// After its screen and a save, the text goes back to the editor to be
// split there: ^K W writes a marked part of it to a file of its own.
void StopMessageTooLong(EditorState& Editor) {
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
  Write("and then return to the mini-editor ");
  ReadKey();
  // A failed save is offered again.
  while (SaveMessageText(Editor) == SaveOutcome::Failed) {
  }
}

void WarnMfrTooLongOnClearScreen() {
  SetBackground(0);
  ClearScreen();
  WarnMfrTooLong();
}

}  // namespace

// The body is every non-blank line before the first "!" line; the MFR every
// line after it, blank ones included.
std::optional<Message> HandEditorText(EditorState& Editor) {
  if (BodyLinesInEditor(Editor) > MaxMessageLines) {
    StopMessageTooLong(Editor);
    return std::nullopt;
  }
  Message message;
  int line = 1;
  for (; line <= Editor.LastLine && Editor.EditorLines[line][1] != '!'; ++line) {
    if (IsBlank(Editor.EditorLines[line].View())) continue;
    message.body.emplace_back(Editor.EditorLines[line].View());
  }
  if (line <= Editor.LastLine) {
    // Text typed after the "!" is the MFR's first line: dropped, it would
    // be neither printed nor rescued. A file's own label stays a label.
    const std::string_view separator = Editor.EditorLines[line].View();
    const std::string_view heading = separator.substr(1, separator.find_last_not_of(' '));
    const bool fileLabel = Editor.HasFileSeparatorLabel && heading == Editor.FileSeparatorLabel.View();
    if (!heading.empty() && !fileLabel) message.mfr.emplace_back(MakeEditorLine(heading).View());
    for (++line; line <= Editor.LastLine; ++line) {
      if (message.mfr.size() == MaxMfrLines) {
        WarnMfrTooLongOnClearScreen();
        break;
      }
      message.mfr.emplace_back(Editor.EditorLines[line].View());
    }
  }
  return message;
}

bool EditorHoldsText(const EditorState& Editor) { return Editor.Running; }

std::string EditorUnsavedText(const EditorState& Editor) {
  std::string text;
  if (!Editor.Running || !TextOnlyInMemory(Editor)) return text;
  for (int line = 1; line <= Editor.LastLine; ++line) {
    text += Editor.EditorLines[line].View();
    text += "\r\n";
  }
  return text;
}

EditedMessage RunEditor(EditorState& Editor, const EditedMessage* goOnWith, std::string_view readFirst) {
  StartBlank(Editor);
  if (goOnWith) {
    LoadMessage(Editor, goOnWith->message);
  } else {
    if (!readFirst.empty()) Editor.InsertFileName = readFirst;
    Editor.LastLine = 1;
    InsertFile(Editor, false);
    Editor.CurrentLine = 1;
    Editor.CurrentColumn = 1;
  }
  // What was read is in a file; a text that never reached one is not.
  if (goOnWith && goOnWith->onlyInMemory) {
    NoteTextNotInFile(Editor);
  } else {
    NoteTextInFile(Editor);
  }
  Editor.Running = true;
  ForgetUndoHistory(Editor);  // undo goes back as far as the text the editor starts with
  DrawEditorScreen(Editor);
  TopOfMessage(Editor);
  // After a failed save the operator is back in the editor with the text,
  // and after leaving unsaved text that is too long to hand back, too.
  std::optional<Message> handed;
  do {
    do {
      EditorKeyLoop(Editor);
    } while (SaveMessageText(Editor) == SaveOutcome::Failed);
    handed = HandEditorText(Editor);
  } while (!handed);
  Editor.Running = false;
  return {std::move(*handed), TextOnlyInMemory(Editor)};
}

}  // namespace formix
