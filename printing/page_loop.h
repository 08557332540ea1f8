// The page loop: the forms of a print job, one after the other, into the
// sink it is given. What the operator is told and asked between the forms
// belongs to the stage that talks to the operator.
#pragma once

#include "base/print_job.h"
#include "platform/byte_sink.h"
#include "printing/printer_profile.h"

namespace formix {

// The operator's side of the page loop. Without one, every page of the
// range is printed without a word.
class PageLoopOperator {
 public:
  virtual ~PageLoopOperator() = default;
  // Before `page` goes to the printer.
  virtual void PagePrinting(int /*page*/) {}
  // Once `page` is whole at the printer.
  virtual void PagePrinted(int /*page*/) {}
  // Before `page`, which follows in the range: false stops the run there.
  virtual bool NextFormInserted(int /*page*/) { return true; }
};

struct PrintOutcome {
  int nextPage = 0;        // the page after the last one printed; the start page when none was
  bool completed = false;  // false when the operator stopped at a form
};

// The printer set-up, then pages StartPage to StopPage (at most PageCount).
PrintOutcome PrintPages(const PrinterProfile& printer, const PrintJob& job, platform::ByteSink& out,
                        PageLoopOperator& operatorSide);
PrintOutcome PrintPages(const PrinterProfile& printer, const PrintJob& job, platform::ByteSink& out);

// True when the run went past the message's last page without an Esc and
// there is an MFR section to print.
bool MfrIsDue(const PrintJob& job, const PrintOutcome& outcome);

// The MFR section after the forms.
void PrintMfrSection(const PrinterProfile& printer, const PrintJob& job, platform::ByteSink& out);

// Form `page` of the job: its header, positions and lines. The page lives as
// long as the job does.
FormPage FormPageOf(const PrintJob& job, int page);

}  // namespace formix
