// The program's entry and the fixed order of the stages of a run.
#pragma once

#include "platform/file_system.h"
#include "platform/printer_channel.h"
#include "printing/printer_profile.h"
#include "shell/printer_option.h"

namespace formix {

// The whole program on the real terminal, printing on `printer`, with its
// own main-menu option if it has one; returns the exit code.
int RunProgram(const PrinterProfile& printer, PrinterOptionDialogue option, int argc, char** argv);

// The title screen with the build's printer name; leaves the cursor at column 9, row 12.
void DrawTitleScreen(const PrinterProfile& printer);

// Reads the message file open on `file` into the store. When it has
// overlong lines, the operator corrects them in the editor, which reads the
// file afresh; the text then counts as typed.
void TakeTextFromFile(platform::FileChannel& file);

// Start-up after the console is set up, intake, header stage, printing on
// `printer` through `channel` and the completion message, on the message file
// named on the command line (nullptr: none). Ends by throwing
// platform::ProgramEnd; the channel is opened here, and closed here when the
// run completes.
[[noreturn]] void RunMainFlow(const PrinterProfile& printer, PrinterOptionDialogue option,
                              platform::PrinterChannel& channel, const char* messageFile);

}  // namespace formix
