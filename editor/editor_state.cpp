#include "editor/editor_state.h"

namespace formix {

void NoteTextInFile(EditorState& Editor) {
  Editor.Memory->linesInFile = Editor.EditorLines;
  Editor.Memory->lastLineInFile = Editor.LastLine;
}

void NoteTextNotInFile(EditorState& Editor) { Editor.Memory->lastLineInFile = -1; }

bool TextOnlyInMemory(const EditorState& Editor) {
  const EditorMemory& memory = *Editor.Memory;
  if (Editor.LastLine != memory.lastLineInFile) return true;
  for (int line = 1; line <= Editor.LastLine; ++line) {
    if (Editor.EditorLines[line] != memory.linesInFile[line]) return true;
  }
  return false;
}

int BodyLinesInEditor(EditorState& Editor) {
  int count = 0;
  for (int line = 1; line <= Editor.LastLine && Editor.EditorLines[line][1] != '!'; ++line) {
    if (!IsBlank(Editor.EditorLines[line].View())) ++count;
  }
  return count;
}

EditorLine MakeEditorLine(std::string_view text) {
  EditorLine line;
  line.chars.fill(' ');
  for (std::size_t i = 0; i < text.size() && i < line.chars.size(); ++i) line.chars[i] = text[i];
  return line;
}

}  // namespace formix
