// What the header stage's menus share: the abort question and its end.
#pragma once

namespace formix {

// "Do you wish to abort and exit FORMIX? " and one key; true for "Y" or "y".
// The caller writes the line breaks before it.
bool AbortConfirmed();

// "Aborting to DOS" and the end of the program (exit code 0).
[[noreturn]] void AbortToDos();

}  // namespace formix
