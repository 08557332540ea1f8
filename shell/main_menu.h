// The main menu and its external-file dialog.
#pragma once

namespace formix {

// Returns 'E' (use the editor) or 'F' (MessageFileName is found and open on
// WorkFile). Esc ends the program.
char MainMenu();

// The main menu's own end (Esc, X): its farewell line, then exit code 0.
[[noreturn]] void LeaveFromMainMenu();

}  // namespace formix
