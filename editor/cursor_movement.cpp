#include "editor/cursor_movement.h"

#include <algorithm>

#include "editor/editor_state.h"

namespace formix {
namespace {

constexpr int Width = EditorLineWidth;
constexpr int Rows = EditorWindowRows;
constexpr int LastLineNumber = EditorLineCapacity;
constexpr int LastTopLine = EditorLineCapacity - EditorWindowRows + 1;

EditorState& E = Editor;

bool AboveLastWindowRow() { return E.CurrentLine - E.TopLine + 1 < Rows; }
bool BlankUnderCursor() { return E.EditorLines[E.CurrentLine][E.CurrentColumn] == ' '; }

void Set(std::int16_t& field, int value) { field = static_cast<std::int16_t>(value); }

}  // namespace

void CursorUp() {
  if (E.CurrentLine > E.TopLine) {
    --E.CurrentLine;
  } else if (E.TopLine > 1) {
    --E.TopLine;
    --E.CurrentLine;
    RedrawText();
  }
}

void CursorDown() {
  if (AboveLastWindowRow()) {
    ++E.CurrentLine;
  } else if (E.CurrentLine < LastLineNumber) {
    ++E.TopLine;
    ++E.CurrentLine;
    RedrawText();
  }
}

void CursorLeft() {
  if (E.CurrentColumn > 1) {
    --E.CurrentColumn;
  } else if (E.CurrentLine > E.TopLine) {
    --E.CurrentLine;
    E.CurrentColumn = Width;
  } else if (E.TopLine > 1) {
    --E.TopLine;
    --E.CurrentLine;
    E.CurrentColumn = Width;
    RedrawText();
  }
}

void CursorRight() {
  if (E.CurrentColumn < Width + 1) {
    ++E.CurrentColumn;
  } else if (AboveLastWindowRow()) {
    E.CurrentColumn = 1;
    ++E.CurrentLine;
  } else if (E.CurrentLine < LastLineNumber) {
    ++E.TopLine;
    ++E.CurrentLine;
    E.CurrentColumn = 1;
    RedrawText();
  }
}

void WordRight() {
  if (E.CurrentColumn > Width) return;
  while (!BlankUnderCursor() && E.CurrentColumn < Width) ++E.CurrentColumn;
  if (E.CurrentColumn == Width) {
    E.CurrentColumn = 1;
    CursorDown();
  }
  while (BlankUnderCursor() && E.CurrentColumn < Width) ++E.CurrentColumn;
  if (BlankUnderCursor()) {
    E.CurrentColumn = 1;
    CursorDown();
  }
}

void WordLeft() {
  if (E.CurrentColumn > 1) --E.CurrentColumn;
  if (E.CurrentColumn == 1 && E.CurrentLine > 1) {
    CursorUp();
    E.CurrentColumn = Width;
  }
  while (BlankUnderCursor() && E.CurrentColumn > 1) --E.CurrentColumn;
  while (!BlankUnderCursor() && E.CurrentColumn > 1) --E.CurrentColumn;
  if (BlankUnderCursor() && E.CurrentColumn > 1) CursorRight();
}

void PageUp() {
  if (E.TopLine > Rows) {
    E.TopLine -= Rows;
    E.CurrentLine -= Rows;
  } else {
    E.TopLine = 1;
    E.CurrentLine = 1;
  }
  RedrawText();
}

void PageDown() {
  if (E.TopLine + Rows < LastTopLine) {
    E.TopLine += Rows;
    E.CurrentLine += Rows;
  } else {
    Set(E.TopLine, LastTopLine);
    Set(E.CurrentLine, LastLineNumber);
  }
  RedrawText();
}

void TopOfScreen() {
  E.CurrentLine = E.TopLine;
  E.CurrentColumn = 1;
}

void BottomOfScreen() {
  Set(E.CurrentLine, E.TopLine + Rows - 1);
  E.CurrentColumn = 1;
}

void TopOfMessage() {
  E.TopLine = E.CurrentLine = E.CurrentColumn = 1;
  RedrawText();
}

// The cursor goes to the line after the text, normally on the 17th window row.
void BottomOfMessage() {
  Set(E.TopLine, std::clamp(E.LastLine - 15, 1, LastTopLine));
  Set(E.CurrentLine, std::min(E.LastLine + 1, LastLineNumber));
  E.CurrentColumn = 1;
  RedrawText();
}

void StartOfLine() { E.CurrentColumn = 1; }

void EndOfLine() {
  E.CurrentColumn = Width;
  while (BlankUnderCursor() && E.CurrentColumn > 1) --E.CurrentColumn;
  ++E.CurrentColumn;
}

void ScrollDownOneLine() {
  if (E.TopLine + Rows >= LastLineNumber) return;
  if (E.CurrentLine == E.TopLine) ++E.CurrentLine;
  ++E.TopLine;
  RedrawText();
}

void ScrollUpOneLine() {
  if (E.TopLine <= 1) return;
  if (E.CurrentLine == E.TopLine + Rows - 1) --E.CurrentLine;
  --E.TopLine;
  RedrawText();
}

}  // namespace formix
