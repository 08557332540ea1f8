#include "printing/form_printing.h"

#include "platform/printer_channel.h"
#include "printing/printer_profile.h"
#include "base/console_io.h"
#include "base/run_state.h"

namespace formix {

void PrintMfr() {
  EndLine();
  WritePrompt("Set-up printer for MFR, <enter> to continue or <esc> to abort ");
  std::uint8_t key = ReadKey();
  UseColor(NormalColor);
  EndLine();
  if (key == EscKey) {
    Write("Skipping print of MFR by user request ...");
    EndLine();
    return;
  }
  TheRun.Printer->PrintMfrLines();
  platform::PrinterFlush();
}

}  // namespace formix
