#include "printing/form_printing.h"

#include "platform/printer_channel.h"
#include "printing/page_items.h"
#include "printing/printer_profile.h"
#include "base/console_io.h"
#include "base/run_state.h"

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
  TheRun.PageLine = 1;
  printer.PrintPageHead(page);
  printer.PrintPageText(page);
  if (page == 1) printer.PrintSignatureBlock();
  if (!IsClassified(TheRun.MessageHeader)) printer.PrintBottomMarking();
}

// The insert-next-form dialogue; false when the operator stops the run.
bool NextFormInserted() {
  UseColor(NormalColor);
  Write("Insert next DD173/2 for page ");
  Write(RightAligned(TheRun.CurrentPage, 2));
  EndLine();
  WritePrompt("Type <enter> to continue or <esc> to abort ");
  std::uint8_t key = ReadKey();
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
    Send(FormFeed);
    // The whole page is at the printer before the operator is asked for the next form.
    platform::PrinterFlush();
    EndLine();
    if (PageFollows()) aborted = !NextFormInserted();
  }
  platform::PrinterFlush();
  TheRun.PrintCompleted = !aborted;
  return TheRun.PrintCompleted;
}

bool MfrIsDue() {
  return TheRun.CurrentPage <= TheRun.MessageHeader.StopPage && TheRun.PrintCompleted && TheRun.MfrLineCount > 0;
}

}  // namespace formix
