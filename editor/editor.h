// The mini-editor.
#pragma once

namespace formix {

// Runs the editor once. With loadExisting it starts from the message store;
// without, it starts blank and reads InsertFileName. Leaves the edited text in
// the store; may end the program (abort, message too long).
void RunEditor(bool loadExisting);

// The last step of RunEditor: the editor's lines up to LastLine replace the
// message store (body before the first "!" line, MFR after it). Ends the
// program when the body has more than 400 lines.
void HandEditorTextToStore();

}  // namespace formix
