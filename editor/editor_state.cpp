#include "editor/editor_state.h"

#include <algorithm>

namespace formix {

EditorState Editor;

namespace {

// The lines as a file last held them.
struct TextInFile {
  NumberedArray<EditorLine, EditorLineCapacity> lines;
  std::int16_t lastLine = -1;
};
TextInFile inFile;

}  // namespace

void NoteTextInFile() {
  inFile.lines = Editor.EditorLines;
  inFile.lastLine = Editor.LastLine;
}

void NoteTextNotInFile() { inFile.lastLine = -1; }

bool TextOnlyInMemory() {
  if (Editor.LastLine != inFile.lastLine) return true;
  for (int line = 1; line <= Editor.LastLine; ++line) {
    if (Editor.EditorLines[line] != inFile.lines[line]) return true;
  }
  return false;
}

int TextExtent(const EditorState& editor) {
  // Whole lines compared at once: this runs twice for every key.
  static const EditorLine blank = MakeEditorLine("");
  for (int line = EditorLineCapacity; line >= 1; --line) {
    if (editor.EditorLines[line] != blank) return line;
  }
  return 0;
}

ChangedLines DifferingLines(const EditorState& before, const EditorState& after) {
  const int oldEnd = TextExtent(before);
  const int newEnd = TextExtent(after);
  const int shorter = std::min(oldEnd, newEnd);
  int same = 0;
  while (same < shorter && before.EditorLines[same + 1] == after.EditorLines[same + 1]) ++same;
  int sameAtEnd = 0;
  while (sameAtEnd < shorter - same && before.EditorLines[oldEnd - sameAtEnd] == after.EditorLines[newEnd - sameAtEnd]) {
    ++sameAtEnd;
  }
  return {same + 1, oldEnd - sameAtEnd - same, newEnd - sameAtEnd - same};
}

EditorLine MakeEditorLine(std::string_view text) {
  EditorLine line;
  line.chars.fill(' ');
  for (std::size_t i = 0; i < text.size() && i < line.chars.size(); ++i) line.chars[i] = text[i];
  return line;
}

}  // namespace formix
