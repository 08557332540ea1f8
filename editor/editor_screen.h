// The editor screen: the frame, legend and labels; the 20 text rows; the
// status values and the cursor; and the small fixed places that single
// operations rewrite.
#pragma once

#include "editor/editor_state.h"

namespace formix {

void DrawEditorScreen(EditorState& Editor);
void RedrawText(EditorState& Editor);
void ShowEditorStatus(EditorState& Editor);
// Rewrites the row of CurrentLine only.
void RewriteCurrentRow(EditorState& Editor);

// The mode word at row 24, column 11: "Insert   " or "Overwrite".
void ShowModeWord(EditorState& Editor);
// "^K" or "^Q" at row 1, column 30 while a prefix waits for its second key.
void ShowPrefixIndicator(char letter);
void ClearPrefixIndicator();
// The prompt area at row 24 from column 40, where find, replace and zap
// ask: cleared, the cursor at its start in the prompt colours; and cleared
// at the end. A text `width` columns wide starts further left, so that it
// ends by column 79.
void StartPromptArea(EditorState& Editor, int width = 0);
void ClearPromptArea(EditorState& Editor);
// A refused key: the bell rings with the cursor in the text, where the
// operator looks.
void RefuseKey(EditorState& Editor);
// One character of the text at the cursor's cell.
void WriteAtCursor(EditorState& Editor, char c);

}  // namespace formix
