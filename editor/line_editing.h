// The operations that change the editor's text.
#pragma once

#include <cstdint>

namespace formix {

// Puts WorkLine into CurrentLine and carries what does not fit down the
// paragraph, line by line, as far as it must go; returns the number of
// characters carried out of CurrentLine.
// The read (insert) of a file places its lines with it too.
int ReflowLine();

void HandleTypedChar(std::uint8_t key);
void BreakLine();
void TabToAddress();
void BackspaceChar();
void DeleteCharAtCursor();
void DeleteToEndOfLine();
// Ctrl-T: from the cursor to the start of the next word on the line (the
// rest of the line when no word follows); false when that is only blanks.
bool DeleteWordRight();
void DeleteLine();
void InsertBlankLine();
void RecallDeletedLine();
void ToggleInsertMode();

// The text holds 500 lines. An operation that would push text past line 500
// drops it and notes the loss here, so that the key dispatch can refuse the
// whole operation instead.
void ForgetTextLoss();
bool TextWasLost();

}  // namespace formix
