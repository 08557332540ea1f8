// The operator's side of printing: the line for each page, the question for
// the next form, and the printer set-up for the MFR section.
#pragma once

#include "base/print_job.h"
#include <cstdint>

#include "platform/byte_sink.h"
#include "platform/printer_channel.h"
#include "printing/page_loop.h"
#include "printing/printer_profile.h"

namespace formix {

// "Printing page N" for each page and "Insert next DD173/2 for page N" with
// its question before each next form; Esc stops the run.
class FormsDialogue final : public PageLoopOperator {
 public:
  void PagePrinting(int page) override;
  void PagePrinted(int page) override;
  bool NextFormInserted(int page) override;
};

// A printer that takes no bytes: "Printer not accepting data; Esc to stop
// waiting" on a row of its own, gone again when the printer goes on.
class PrinterStallDialogue final : public platform::PrinterWait {
 public:
  void Stalled() override;
  bool KeepWaiting(const platform::Key& key) override;
  void Resumed() override;

 private:
  int row_ = 0;
};

// The forms of the job with the dialogue between them.
PrintOutcome PrintForms(const PrinterProfile& printer, const PrintJob& job, platform::ByteSink& out);

// The MFR set-up question, then the MFR section unless the operator skips it.
void PrintMfr(const PrinterProfile& printer, const PrintJob& job, platform::ByteSink& out);

}  // namespace formix
