/*
 * Asks the operator to set up the printer, then sends the MFR lines through the profile in TheRun;
 * Esc leaves before anything is printed.
 */
#include "printing/mfr.h"

#include <algorithm>
#include <span>

#include "platform/printer_channel.h"
#include "printing/printer_profile.h"
#include "base/console_io.h"
#include "base/run_state.h"

namespace formix {

void PrintMfr() {
  EndLine();
  WritePrompt("Set-up printer for MFR, <enter> to continue or <esc> to abort ");
  std::uint8_t key = ReadFreshKey();
  UseColor(NormalColor);
  EndLine();
  if (key == EscKey) {
    Write("Skipping print of MFR by user request ...");
    EndLine();
    return;
  }
  // The lines start at index 1, and the clamp limits the span to MaxMfrLines.
  std::span<const MfrLine> lines(&TheRun.MfrText[1], static_cast<std::size_t>(std::clamp<int>(TheRun.MfrLineCount, 0, MaxMfrLines)));
  TheRun.Printer->PrintMfrLines(lines, TheRun.FormPositions);
  platform::PrinterFlush();
}

}  // namespace formix
