// Cursor movement over the editor's 500 lines and the 20-row window. These
// change only the cursor and the window, never the text or LastLine.
#pragma once

namespace formix {

void CursorUp();
void CursorDown();
void CursorLeft();
void CursorRight();
void WordLeft();
void WordRight();
void PageUp();
void PageDown();
void TopOfScreen();
void BottomOfScreen();
void TopOfMessage();
void BottomOfMessage();
void StartOfLine();
void EndOfLine();
void ScrollUpOneLine();
void ScrollDownOneLine();

}  // namespace formix
