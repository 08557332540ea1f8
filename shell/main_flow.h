// The program's entry and the fixed order of the stages of a run.
#pragma once

namespace formix {

class PrinterProfile;

// The whole program on the real terminal; returns the exit code.
int RunProgram(const PrinterProfile& printer, int argc, char** argv);

// The title screen with the build's printer name; leaves the cursor at column 9, row 12.
void DrawTitleScreen();

// Reads the message file open on WorkFile into the store. When it has
// overlong lines, the operator corrects them in the editor, which reads the
// file afresh; the text then counts as typed.
void TakeTextFromFile();

// Start-up after the console is set up, intake, header stage, printing and the
// completion message, on the message file named on the command line (nullptr:
// none). Ends by throwing platform::ProgramEnd.
[[noreturn]] void RunMainFlow(const char* messageFile);

}  // namespace formix
