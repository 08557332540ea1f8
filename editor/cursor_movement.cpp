/*
 * Moves the cursor by changing CurrentLine, CurrentColumn and TopLine. The cursor line stays among
 * the 20 rows that start at TopLine, and TopLine stays between 1 and 481. A move that shifts
 * TopLine calls RedrawText, while a plain step inside the window repaints nothing; the screen's
 * own cursor follows when ShowEditorStatus next runs. The word moves go from line to line through
 * the single steps and so scroll as those do.
 */
#include "editor/cursor_movement.h"

#include <algorithm>

#include "editor/editor_screen.h"
#include "editor/editor_state.h"

namespace formix {
namespace {

constexpr int Width = EditorLineWidth;
constexpr int Rows = EditorWindowRows;
constexpr int LastLineNumber = EditorLineCapacity;
constexpr int LastTopLine = EditorLineCapacity - EditorWindowRows + 1;

bool AboveLastWindowRow(EditorState& Editor) { return Editor.CurrentLine - Editor.TopLine + 1 < Rows; }
// Meant for columns 1 to Width. Column Width + 1, just after a full line, holds no character, so
// the word moves return or step off it first.
bool BlankUnderCursor(EditorState& Editor) {
  return Editor.EditorLines[Editor.CurrentLine][Editor.CurrentColumn] == ' ';
}

void Set(std::int16_t& field, int value) { field = static_cast<std::int16_t>(value); }

}  // namespace

void CursorUp(EditorState& Editor) {
  if (Editor.CurrentLine > Editor.TopLine) {
    --Editor.CurrentLine;
  } else if (Editor.TopLine > 1) {
    --Editor.TopLine;
    --Editor.CurrentLine;
    RedrawText(Editor);
  }
}

void CursorDown(EditorState& Editor) {
  if (AboveLastWindowRow(Editor)) {
    ++Editor.CurrentLine;
  } else if (Editor.CurrentLine < LastLineNumber) {
    ++Editor.TopLine;
    ++Editor.CurrentLine;
    RedrawText(Editor);
  }
}

void CursorLeft(EditorState& Editor) {
  if (Editor.CurrentColumn > 1) {
    --Editor.CurrentColumn;
  } else if (Editor.CurrentLine > Editor.TopLine) {
    --Editor.CurrentLine;
    // The last text column, not Width + 1, which CursorRight can reach.
    Editor.CurrentColumn = Width;
  } else if (Editor.TopLine > 1) {
    --Editor.TopLine;
    --Editor.CurrentLine;
    Editor.CurrentColumn = Width;
    RedrawText(Editor);
  }
}

void CursorRight(EditorState& Editor) {
  if (Editor.CurrentColumn < Width + 1) {
    ++Editor.CurrentColumn;
  } else if (AboveLastWindowRow(Editor)) {
    Editor.CurrentColumn = 1;
    ++Editor.CurrentLine;
  } else if (Editor.CurrentLine < LastLineNumber) {
    ++Editor.TopLine;
    ++Editor.CurrentLine;
    Editor.CurrentColumn = 1;
    RedrawText(Editor);
  }
}

// Skips the rest of the word, then the blanks behind it: on "AB CD" from column 1 it stops at 3,
// then at 4.
void WordRight(EditorState& Editor) {
  if (Editor.CurrentColumn > Width) return;
  while (!BlankUnderCursor(Editor) && Editor.CurrentColumn < Width) ++Editor.CurrentColumn;
  if (Editor.CurrentColumn == Width) {
    Editor.CurrentColumn = 1;
    CursorDown(Editor);
  }
  while (BlankUnderCursor(Editor) && Editor.CurrentColumn < Width) ++Editor.CurrentColumn;
  if (BlankUnderCursor(Editor)) {
    Editor.CurrentColumn = 1;
    CursorDown(Editor);
  }
}

void WordLeft(EditorState& Editor) {
  // Leaves the start of a word first; otherwise the scan below would end on the same word again.
  if (Editor.CurrentColumn > 1) --Editor.CurrentColumn;
  if (Editor.CurrentColumn == 1 && Editor.CurrentLine > 1) {
    CursorUp(Editor);
    Editor.CurrentColumn = Width;
  }
  while (BlankUnderCursor(Editor) && Editor.CurrentColumn > 1) --Editor.CurrentColumn;
  while (!BlankUnderCursor(Editor) && Editor.CurrentColumn > 1) --Editor.CurrentColumn;
  // The scan ended on the blank before the word, so one step right reaches its first letter.
  if (BlankUnderCursor(Editor) && Editor.CurrentColumn > 1) CursorRight(Editor);
}

void PageUp(EditorState& Editor) {
  if (Editor.TopLine > Rows) {
    Editor.TopLine -= Rows;
    Editor.CurrentLine -= Rows;
  } else {
    Editor.TopLine = 1;
    Editor.CurrentLine = 1;
  }
  RedrawText(Editor);
}

void PageDown(EditorState& Editor) {
  if (Editor.TopLine + Rows < LastTopLine) {
    Editor.TopLine += Rows;
    Editor.CurrentLine += Rows;
  } else {
    Set(Editor.TopLine, LastTopLine);
    Set(Editor.CurrentLine, LastLineNumber);
  }
  RedrawText(Editor);
}

void TopOfScreen(EditorState& Editor) {
  Editor.CurrentLine = Editor.TopLine;
  Editor.CurrentColumn = 1;
}

void BottomOfScreen(EditorState& Editor) {
  Set(Editor.CurrentLine, Editor.TopLine + Rows - 1);
  Editor.CurrentColumn = 1;
}

void TopOfMessage(EditorState& Editor) {
  Editor.TopLine = Editor.CurrentLine = Editor.CurrentColumn = 1;
  RedrawText(Editor);
}

// The cursor goes to the line after the text, normally on the 17th window row.
void BottomOfMessage(EditorState& Editor) {
  // With LastLine 100 the window starts at 85 and the cursor stands on 101. With 500 the limits
  // give 481 and 500.
  Set(Editor.TopLine, std::clamp(Editor.LastLine - 15, 1, LastTopLine));
  Set(Editor.CurrentLine, std::min(Editor.LastLine + 1, LastLineNumber));
  Editor.CurrentColumn = 1;
  RedrawText(Editor);
}

void StartOfLine(EditorState& Editor) { Editor.CurrentColumn = 1; }

void EndOfLine(EditorState& Editor) {
  // Searches backwards for the last character and stops one past it; a full line gives column 69.
  Editor.CurrentColumn = Width;
  while (BlankUnderCursor(Editor) && Editor.CurrentColumn > 1) --Editor.CurrentColumn;
  ++Editor.CurrentColumn;
}

void ScrollDownOneLine(EditorState& Editor) {
  if (Editor.TopLine + Rows >= LastLineNumber) return;
  // The top line is about to leave the window, so a cursor on it moves along.
  if (Editor.CurrentLine == Editor.TopLine) ++Editor.CurrentLine;
  ++Editor.TopLine;
  RedrawText(Editor);
}

void ScrollUpOneLine(EditorState& Editor) {
  if (Editor.TopLine <= 1) return;
  // Tested against the old TopLine: a cursor on the last row would otherwise fall below the
  // window.
  if (Editor.CurrentLine == Editor.TopLine + Rows - 1) --Editor.CurrentLine;
  --Editor.TopLine;
  RedrawText(Editor);
}

}  // namespace formix
