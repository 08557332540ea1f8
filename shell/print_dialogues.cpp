/*
 * Talks to the operator on the console while forms and the MFR section go to the printer.
 * PrintForms hands a FormsDialogue to PrintPages, which calls back into it, while PrintMfr asks
 * its own question before it sends a byte. Both questions drop keys typed ahead and take any key
 * but Esc as consent.
 */
#include "shell/print_dialogues.h"

#include <cstdint>

#include "base/console_io.h"

namespace formix {

void FormsDialogue::PagePrinting(int page) {
  Write("Printing page ");
  WriteNumber(page);
  EndLine();
  ShowScreen();
}

void FormsDialogue::PagePrinted(int) { EndLine(); }

bool FormsDialogue::NextFormInserted(int page) {
  UseColor(NormalColor);
  Write("Insert next DD173/2 for page ");
  Write(RightAligned(page, 2));
  EndLine();
  WritePrompt("Type <enter> to continue or <esc> to abort ");
  // A form is only printed on a key pressed once it is in.
  DiscardPendingKeys();
  const std::uint8_t key = ReadKey().character;
  UseColor(NormalColor);
  EndLine();
  return key != EscKey;
}

void PrinterStallDialogue::Stalled() {
  if (platform::Screen().CursorColumn() != 1) EndLine();
  // Read after EndLine, which may have moved the cursor. Resumed clears this same row, so it
  // relies on Stalled having run first.
  row_ = platform::Screen().CursorRow();
  UseColor(WarningColor);
  Write("Printer not accepting data; Esc to stop waiting");
  UseColor(NormalColor);
  GoTo(1, row_);
  ShowScreen();
}

// Enter, as any key but Esc, waits on.
bool PrinterStallDialogue::KeepWaiting(const platform::Key& key) { return key.character != EscKey; }

void PrinterStallDialogue::Resumed() {
  GoTo(1, row_);
  ClearToEndOfLine();
  ShowScreen();
}

PrintOutcome PrintForms(const PrinterProfile& printer, const PrintJob& job, platform::ByteSink& out) {
  UseColor(NormalColor);
  FormsDialogue dialogue;
  return PrintPages(printer, job, out, dialogue);
}

void PrintMfr(const PrinterProfile& printer, const PrintJob& job, platform::ByteSink& out) {
  EndLine();
  WritePrompt("Set-up printer for MFR, <enter> to continue or <esc> to abort ");
  DiscardPendingKeys();
  const std::uint8_t key = ReadKey().character;
  UseColor(NormalColor);
  EndLine();
  // Esc leaves before anything reaches `out`; the caller gets no sign of the skip.
  if (key == EscKey) {
    Write("Skipping print of MFR by user request ...");
    EndLine();
    return;
  }
  PrintMfrSection(printer, job, out);
}

}  // namespace formix
