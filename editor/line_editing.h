// The operations that change the editor's text. ReflowLine is declared with
// the editor state, since the read (insert) of a file uses it as well.
#pragma once

#include <cstdint>

namespace formix {

void HandleTypedChar(std::uint8_t key);
void BreakLine();
void TabToAddress();
void BackspaceChar();
void DeleteCharAtCursor();
void DeleteToEndOfLine();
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
