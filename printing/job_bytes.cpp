/*
 * Replays a run through its printer profile, set-up first, then pages, then MFR, and returns the
 * diverted output; without a printer the result is empty.
 */
#include "printing/job_bytes.h"

#include <algorithm>
#include <span>

#include "platform/printer_channel.h"
#include "printing/page_loop.h"
#include "printing/printer_profile.h"

namespace formix {

std::string JobBytes(const RunState& run) {
  std::string bytes;
  if (!run.Printer) return bytes;
  platform::PrinterDiversion into(bytes);
  const PrinterProfile& printer = *run.Printer;
  const MessageHeader& h = run.MessageHeader;
  printer.BeginRun();
  int page = h.StartPage;
  // `page` is needed after the loop: from page 1 with PageCount 3, StopPage 5 leaves it at 4 and
  // the MFR may follow, while StopPage 2 leaves it at 3 and rules the MFR out.
  for (; page <= h.PageCount && page <= h.StopPage; ++page) printer.PrintPage(FormPageOf(run, page));
  // As after PrintPages with every form inserted (see MfrIsDue).
  if (page <= h.StopPage && run.MfrLineCount > 0) {
    printer.PrintMfrLines(
        std::span<const MfrLine>(&run.MfrText[1], static_cast<std::size_t>(std::clamp<int>(run.MfrLineCount, 0, MaxMfrLines))),
        run.FormPositions);
  }
  return bytes;
}

}  // namespace formix
