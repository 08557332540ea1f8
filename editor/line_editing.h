// The operations that change the editor's text.
#pragma once

#include <cstdint>
#include "editor/editor_state.h"

namespace formix {

// Puts WorkLine into CurrentLine and carries what does not fit down the
// paragraph, line by line, as far as it must go; returns the number of
// characters carried out of CurrentLine.
// The read (insert) of a file places its lines with it too.
int ReflowLine(EditorState& Editor);

void HandleTypedChar(EditorState& Editor, std::uint8_t key);
void BreakLine(EditorState& Editor);
void TabToAddress(EditorState& Editor);
void BackspaceChar(EditorState& Editor);
void DeleteCharAtCursor(EditorState& Editor);
void DeleteToEndOfLine(EditorState& Editor);
// Ctrl-T: from the cursor to the start of the next word on the line (the
// rest of the line when no word follows); false when that is only blanks.
bool DeleteWordRight(EditorState& Editor);
void DeleteLine(EditorState& Editor);
void InsertBlankLine(EditorState& Editor);
void RecallDeletedLine(EditorState& Editor);
void ToggleInsertMode(EditorState& Editor);

// The text holds 500 lines. An operation that would push text past line 500
// drops it and notes the loss here, so that the key dispatch can refuse the
// whole operation instead.
void ForgetTextLoss(EditorState& Editor);
bool TextWasLost(const EditorState& Editor);

}  // namespace formix
