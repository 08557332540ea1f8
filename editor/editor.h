// The mini-editor.
#pragma once

namespace formix {

// Runs the editor once. With loadExisting it starts from the message store;
// without, it starts blank and reads InsertFileName. Leaves the edited text in
// the store; may end the program (abort, message too long).
void RunEditor(bool loadExisting);

}  // namespace formix
