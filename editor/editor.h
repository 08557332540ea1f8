// The mini-editor.
#pragma once

#include <string>

namespace formix {

// Runs the editor once. With loadExisting it starts from the message store;
// without, it starts blank and reads InsertFileName. Leaves the edited text in
// the store; may end the program (abort, message too long).
void RunEditor(bool loadExisting);

// The text that exists only in memory, in the message file format (CR LF
// after each line), or nothing: while the editor runs, its text when it
// changed since it was last read or saved; otherwise the message store when
// it came from the editor and was never saved.
std::string UnsavedText();

// The last step of RunEditor: the editor's lines up to LastLine replace the
// message store (body before the first "!" line, MFR after it). A body of
// more than 400 lines is offered for saving and ends the program, or, when
// the operator leaves that save with text no file holds, changes nothing and
// returns false, so that the editor takes the text up again.
bool HandEditorTextToStore();

}  // namespace formix
