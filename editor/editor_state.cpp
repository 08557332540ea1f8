/*
 * Keeps track of whether a file holds the text, counts the body lines, and takes and restores
 * savepoints that join a mark in the text with the cursor, window and block fields.
 */
#include "editor/editor_state.h"

namespace formix {

void StartKey(EditorState& Editor) { Editor.EditorLines.ForgetChanges(); }

PriorText KeyStartText(const EditorState& Editor) { return PriorText(Editor.EditorLines, EditorText::Mark{}); }

void NoteTextInFile(EditorState& Editor) {
  Editor.EditorLines.NoteSaved();
  Editor.Memory->lastLineInFile = Editor.LastLine;
}

// No line number equals -1, so TextOnlyInMemory is true until NoteTextInFile runs.
void NoteTextNotInFile(EditorState& Editor) { Editor.Memory->lastLineInFile = -1; }

bool TextOnlyInMemory(const EditorState& Editor) {
  // The length is compared too, since lines cut off or added at the end change the file.
  return Editor.LastLine != Editor.Memory->lastLineInFile || Editor.EditorLines.DiffersFromSaved(Editor.LastLine);
}

// Skips blank lines and stops at "!" as HandEditorText does, so both agree on the 400-line limit.
int BodyLinesInEditor(EditorState& Editor) {
  int count = 0;
  for (int line = 1; line <= Editor.LastLine && Editor.EditorLines[line][1] != '!'; ++line) {
    if (!IsBlank(Editor.EditorLines[line].View())) ++count;
  }
  return count;
}

EditorPlace PlaceOf(const EditorState& Editor) {
  // Filled by position: the order must match EditorPlace's fields.
  return {Editor.LastLine,   Editor.CurrentLine, Editor.CurrentColumn, Editor.TopLine, Editor.BlockBegin,
          Editor.BlockEnd,   Editor.EditPoint,   Editor.ShownHit,      Editor.EditorKey};
}

EditorSavepoint Savepoint(EditorState& Editor) { return {Editor.EditorLines.MarkNow(), PlaceOf(Editor)}; }

void GoBackTo(EditorState& Editor, const EditorSavepoint& savepoint) {
  Editor.EditorLines.GoBackTo(savepoint.text);
  const EditorPlace& place = savepoint.place;
  Editor.LastLine = place.LastLine;
  Editor.CurrentLine = place.CurrentLine;
  Editor.CurrentColumn = place.CurrentColumn;
  Editor.TopLine = place.TopLine;
  Editor.BlockBegin = place.BlockBegin;
  Editor.BlockEnd = place.BlockEnd;
  Editor.EditPoint = place.EditPoint;
  Editor.ShownHit = place.ShownHit;
  Editor.EditorKey = place.EditorKey;
}

}  // namespace formix
