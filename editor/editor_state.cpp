#include "editor/editor_state.h"

namespace formix {
namespace {

// The lines as a file last held them.
struct TextInFile {
  NumberedArray<EditorLine, EditorLineCapacity> lines;
  std::int16_t lastLine = -1;
};
TextInFile inFile;

}  // namespace

void NoteTextInFile(EditorState& Editor) {
  inFile.lines = Editor.EditorLines;
  inFile.lastLine = Editor.LastLine;
}

void NoteTextNotInFile() { inFile.lastLine = -1; }

bool TextOnlyInMemory(const EditorState& Editor) {
  if (Editor.LastLine != inFile.lastLine) return true;
  for (int line = 1; line <= Editor.LastLine; ++line) {
    if (Editor.EditorLines[line] != inFile.lines[line]) return true;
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
