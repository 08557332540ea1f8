/*
 * Puts a notice on the console where pages or the soft font are asked for, and marks the run's
 * printing as completed in the shared TheRun.
 */
#include "printing/form_printing.h"

#include "printing/printer_profile.h"
#include "shell/console_io.h"
#include "shell/run_state.h"

namespace formix {

// Placeholders until form printing exists.
bool PrintPages() {
  UseColor(NormalColor);
  TheRun.CurrentPage = TheRun.MessageHeader.StartPage;
  TheRun.PrintCompleted = true;
  Write("Printing is not available yet.");
  EndLine();
  return TheRun.PrintCompleted;
}

void PrintMfr() {}

void DownloadSoftFont() {
  ClearScreen();
  Write("The soft-font download is not available yet.");
  EndLine();
  Pause();
}

}  // namespace formix
