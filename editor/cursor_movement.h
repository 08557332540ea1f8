// Cursor movement over the editor's 500 lines and the 20-row window. These
// change only the cursor and the window, never the text or LastLine.
#pragma once

#include "editor/editor_state.h"

namespace formix {

void CursorUp(EditorState& Editor);
void CursorDown(EditorState& Editor);
void CursorLeft(EditorState& Editor);
void CursorRight(EditorState& Editor);
void WordLeft(EditorState& Editor);
void WordRight(EditorState& Editor);
void PageUp(EditorState& Editor);
void PageDown(EditorState& Editor);
void TopOfScreen(EditorState& Editor);
void BottomOfScreen(EditorState& Editor);
void TopOfMessage(EditorState& Editor);
void BottomOfMessage(EditorState& Editor);
void StartOfLine(EditorState& Editor);
void EndOfLine(EditorState& Editor);
void ScrollUpOneLine(EditorState& Editor);
void ScrollDownOneLine(EditorState& Editor);

}  // namespace formix
