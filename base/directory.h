// The "*" and "." options of the file dialogs: list the current directory and
// change it, written below the dialog's prompt.
#pragma once

namespace formix {

// The current directory's name and its ordinary files, sorted with case
// folded, five to a row.
void ListDirectory();

// Shows the current directory, reads a directory and makes it current; a
// failed change is reported and leaves everything as it was.
void ChangeDirectory();

}  // namespace formix
