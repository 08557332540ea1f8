#include "printing/page_loop.h"

#include <algorithm>

#include "base/console_io.h"
#include "platform/printer_channel.h"

namespace formix {
namespace {

bool PageFollows() {
  const MessageHeader& h = TheRun.MessageHeader;
  return TheRun.CurrentPage <= h.PageCount && TheRun.CurrentPage <= h.StopPage;
}

void PrintPage(const PrinterProfile& printer, int page) {
  Write("Printing page ");
  WriteNumber(page);
  EndLine();
  ShowScreen();
  printer.PrintPage(FormPageOf(TheRun, page));
}

// The insert-next-form dialogue; false when the operator stops the run.
bool NextFormInserted() {
  UseColor(NormalColor);
  Write("Insert next DD173/2 for page ");
  Write(RightAligned(TheRun.CurrentPage, 2));
  EndLine();
  WritePrompt("Type <enter> to continue or <esc> to abort ");
  // A form is only printed on a key pressed once it is in.
  std::uint8_t key = ReadFreshKey();
  UseColor(NormalColor);
  EndLine();
  return key != EscKey;
}

}  // namespace

bool PrintPages() {
  const PrinterProfile& printer = *TheRun.Printer;
  UseColor(NormalColor);
  TheRun.CurrentPage = TheRun.MessageHeader.StartPage;
  bool aborted = false;
  printer.BeginRun();
  while (PageFollows() && !aborted) {
    PrintPage(printer, TheRun.CurrentPage);
    ++TheRun.CurrentPage;
    // The whole page is at the printer before the operator is asked for the next form.
    platform::PrinterFlush();
    EndLine();
    if (PageFollows()) aborted = !NextFormInserted();
  }
  platform::PrinterFlush();
  TheRun.PrintCompleted = !aborted;
  return TheRun.PrintCompleted;
}

FormPage FormPageOf(const RunState& run, int page) {
  const int first = std::max(1, (page - 1) * LinesPerPage + 1);
  const int last = std::min(page * LinesPerPage, static_cast<int>(run.MessageLineCount));
  std::span<const MessageLine> lines;
  if (first <= last) lines = {&run.MessageText[first], static_cast<std::size_t>(last - first + 1)};
  return {run.MessageHeader, run.FormPositions, page, run.MessageHeader.PageCount, lines};
}

bool MfrIsDue() {
  return TheRun.CurrentPage <= TheRun.MessageHeader.StopPage && TheRun.PrintCompleted && TheRun.MfrLineCount > 0;
}

}  // namespace formix
