// The small fixed places of the editor screen that single operations rewrite.
#pragma once

namespace formix {

// The mode word at row 24, column 11: "Insert   " or "Overwrite".
void ShowModeWord();
// "^K" or "^Q" at row 1, column 30 while a prefix waits for its second key.
void ShowPrefixIndicator(char letter);
void ClearPrefixIndicator();
// One character of the text at the cursor's cell.
void WriteAtCursor(char c);

}  // namespace formix
