/*
 * Runs a print job page by page: each form is cut from the message body, handed to the printer
 * profile and flushed before the operator hears of it. The outcome carries the next page and
 * whether the operator let the run go on, and from it MfrIsDue decides on the MFR section.
 */
#include "printing/page_loop.h"

#include <algorithm>
#include <cstddef>

namespace formix {
namespace {

bool PageFollows(const MessageHeader& h, int page) { return page <= h.PageCount && page <= h.StopPage; }

}  // namespace

PrintOutcome PrintPages(const PrinterProfile& printer, const PrintJob& job, platform::ByteSink& out,
                        PageLoopOperator& operatorSide) {
  PrintOutcome outcome{job.header.StartPage, true};
  printer.BeginRun(out);
  while (PageFollows(job.header, outcome.nextPage) && outcome.completed) {
    const int page = outcome.nextPage++;
    operatorSide.PagePrinting(page);
    printer.PrintPage(FormPageOf(job, page), out);
    // The whole page is at the printer before the operator is asked for the next form.
    out.Flush();
    operatorSide.PagePrinted(page);
    // Asked only when another page follows, so a refusal leaves nextPage at the page not printed.
    if (PageFollows(job.header, outcome.nextPage)) outcome.completed = operatorSide.NextFormInserted(outcome.nextPage);
  }
  out.Flush();
  return outcome;
}

PrintOutcome PrintPages(const PrinterProfile& printer, const PrintJob& job, platform::ByteSink& out) {
  PageLoopOperator silent;
  return PrintPages(printer, job, out, silent);
}

FormPage FormPageOf(const PrintJob& job, int page) {
  const int lineCount = static_cast<int>(std::min<std::size_t>(job.message.body.size(), MaxMessageLines));
  const int first = std::max(1, (page - 1) * LinesPerPage + 1);
  const int last = std::min(page * LinesPerPage, lineCount);
  std::span<const MessageLine> lines;
  if (first <= last) lines = {&job.message.body[static_cast<std::size_t>(first - 1)], static_cast<std::size_t>(last - first + 1)};
  return {job.header, job.positions, page, job.header.PageCount, lines};
}

bool MfrIsDue(const PrintJob& job, const PrintOutcome& outcome) {
  // StopPage must lie beyond the last page printed: after 3 of 3 pages nextPage is 4, so a
  // StopPage of 3 gives no MFR section.
  return outcome.nextPage <= job.header.StopPage && outcome.completed && !job.message.mfr.empty();
}

void PrintMfrSection(const PrinterProfile& printer, const PrintJob& job, platform::ByteSink& out) {
  const std::size_t count = std::min<std::size_t>(job.message.mfr.size(), MaxMfrLines);
  printer.PrintMfrLines(std::span<const MfrLine>(job.message.mfr.data(), count), job.positions, out);
  out.Flush();
}

}  // namespace formix
