// The "*" and "." options of the file dialogs: list the current directory and
// change it, written below the dialog's prompt.
#pragma once

namespace formix {

void ListDirectory();
void ChangeDirectory();

}  // namespace formix
