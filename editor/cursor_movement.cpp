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

bool AboveLastWindowRow() { return Editor.CurrentLine - Editor.TopLine + 1 < Rows; }
bool BlankUnderCursor() { return Editor.EditorLines[Editor.CurrentLine][Editor.CurrentColumn] == ' '; }

void Set(std::int16_t& field, int value) { field = static_cast<std::int16_t>(value); }

}  // namespace

void CursorUp() {
  if (Editor.CurrentLine > Editor.TopLine) {
    --Editor.CurrentLine;
  } else if (Editor.TopLine > 1) {
    --Editor.TopLine;
    --Editor.CurrentLine;
    RedrawText();
  }
}

void CursorDown() {
  if (AboveLastWindowRow()) {
    ++Editor.CurrentLine;
  } else if (Editor.CurrentLine < LastLineNumber) {
    ++Editor.TopLine;
    ++Editor.CurrentLine;
    RedrawText();
  }
}

void CursorLeft() {
  if (Editor.CurrentColumn > 1) {
    --Editor.CurrentColumn;
  } else if (Editor.CurrentLine > Editor.TopLine) {
    --Editor.CurrentLine;
    Editor.CurrentColumn = Width;
  } else if (Editor.TopLine > 1) {
    --Editor.TopLine;
    --Editor.CurrentLine;
    Editor.CurrentColumn = Width;
    RedrawText();
  }
}

void CursorRight() {
  if (Editor.CurrentColumn < Width + 1) {
    ++Editor.CurrentColumn;
  } else if (AboveLastWindowRow()) {
    Editor.CurrentColumn = 1;
    ++Editor.CurrentLine;
  } else if (Editor.CurrentLine < LastLineNumber) {
    ++Editor.TopLine;
    ++Editor.CurrentLine;
    Editor.CurrentColumn = 1;
    RedrawText();
  }
}

void WordRight() {
  if (Editor.CurrentColumn > Width) return;
  while (!BlankUnderCursor() && Editor.CurrentColumn < Width) ++Editor.CurrentColumn;
  if (Editor.CurrentColumn == Width) {
    Editor.CurrentColumn = 1;
    CursorDown();
  }
  while (BlankUnderCursor() && Editor.CurrentColumn < Width) ++Editor.CurrentColumn;
  if (BlankUnderCursor()) {
    Editor.CurrentColumn = 1;
    CursorDown();
  }
}

void WordLeft() {
  if (Editor.CurrentColumn > 1) --Editor.CurrentColumn;
  if (Editor.CurrentColumn == 1 && Editor.CurrentLine > 1) {
    CursorUp();
    Editor.CurrentColumn = Width;
  }
  while (BlankUnderCursor() && Editor.CurrentColumn > 1) --Editor.CurrentColumn;
  while (!BlankUnderCursor() && Editor.CurrentColumn > 1) --Editor.CurrentColumn;
  if (BlankUnderCursor() && Editor.CurrentColumn > 1) CursorRight();
}

void PageUp() {
  if (Editor.TopLine > Rows) {
    Editor.TopLine -= Rows;
    Editor.CurrentLine -= Rows;
  } else {
    Editor.TopLine = 1;
    Editor.CurrentLine = 1;
  }
  RedrawText();
}

void PageDown() {
  if (Editor.TopLine + Rows < LastTopLine) {
    Editor.TopLine += Rows;
    Editor.CurrentLine += Rows;
  } else {
    Set(Editor.TopLine, LastTopLine);
    Set(Editor.CurrentLine, LastLineNumber);
  }
  RedrawText();
}

void TopOfScreen() {
  Editor.CurrentLine = Editor.TopLine;
  Editor.CurrentColumn = 1;
}

void BottomOfScreen() {
  Set(Editor.CurrentLine, Editor.TopLine + Rows - 1);
  Editor.CurrentColumn = 1;
}

void TopOfMessage() {
  Editor.TopLine = Editor.CurrentLine = Editor.CurrentColumn = 1;
  RedrawText();
}

// The cursor goes to the line after the text, normally on the 17th window row.
void BottomOfMessage() {
  Set(Editor.TopLine, std::clamp(Editor.LastLine - 15, 1, LastTopLine));
  Set(Editor.CurrentLine, std::min(Editor.LastLine + 1, LastLineNumber));
  Editor.CurrentColumn = 1;
  RedrawText();
}

void StartOfLine() { Editor.CurrentColumn = 1; }

void EndOfLine() {
  Editor.CurrentColumn = Width;
  while (BlankUnderCursor() && Editor.CurrentColumn > 1) --Editor.CurrentColumn;
  ++Editor.CurrentColumn;
}

void ScrollDownOneLine() {
  if (Editor.TopLine + Rows >= LastLineNumber) return;
  if (Editor.CurrentLine == Editor.TopLine) ++Editor.CurrentLine;
  ++Editor.TopLine;
  RedrawText();
}

void ScrollUpOneLine() {
  if (Editor.TopLine <= 1) return;
  if (Editor.CurrentLine == Editor.TopLine + Rows - 1) --Editor.CurrentLine;
  --Editor.TopLine;
  RedrawText();
}

}  // namespace formix
