// The main menu and its external-file dialog.
#pragma once

#include "platform/byte_sink.h"
#include "printing/printer_profile.h"
#include "shell/printer_option.h"

namespace formix {

// Returns 'E' (use the editor) or 'F' (MessageFileName is found and open on
// WorkFile). Esc ends the program. The printer's own option, when the
// program has one, sends its bytes to `out`.
char MainMenu(const PrinterProfile& printer, PrinterOptionDialogue option, platform::ByteSink& out);

// The main menu's own end (Esc, X): its farewell line, then exit code 0.
[[noreturn]] void LeaveFromMainMenu();

}  // namespace formix
