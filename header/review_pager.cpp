/*
 * Shows the message body page by page and then the MFR lines, waiting for a key after each screen.
 * ShowPage hands Esc back as false, which ends the paging and skips the MFR screen as well.
 */
#include "header/review_pager.h"

#include <algorithm>

#include "base/console_io.h"
#include "base/message_form.h"

namespace formix {
namespace {

// Returns false when the operator asks to stop with Esc.
bool ShowPage(const PrintJob& job, int page) {
  const int pageCount = job.header.PageCount;
  ClearScreen();
  UseColor(TitleColor);
  Write("Page ");
  Write(RightAligned(page, 2));
  Write(" of ");
  WriteNumber(pageCount);
  EndLine();
  EndLine();
  UseColor(NormalColor);
  const int last = std::min<int>(page * LinesPerPage, static_cast<int>(job.message.body.size()));
  for (int line = (page - 1) * LinesPerPage + 1; line <= last; ++line) {
    WriteGlyphs(job.message.body[static_cast<std::size_t>(line - 1)]);
    EndLine();
  }
  EndLine();
  UseColor(PromptColor);
  Write("Strike <esc> to return, any other key to continue ...");
  return ReadKey().character != EscKey;
}

void ShowMfr(const Message& message) {
  ClearScreen();
  UseColor(TitleColor);
  Write("MFR:");
  EndLine();
  EndLine();
  UseColor(NormalColor);
  for (const MfrLine& line : message.mfr) {
    WriteGlyphs(line);
    EndLine();
  }
  EndLine();
  Pause();
}

}  // namespace

void ReviewMessage(const PrintJob& job) {
  SetBackground(0);
  bool goOn = true;
  // goOn is tested before the page number, so no further page is drawn after Esc.
  for (int page = 1; goOn && page <= job.header.PageCount; ++page) goOn = ShowPage(job, page);
  if (goOn && !job.message.mfr.empty()) ShowMfr(job.message);
  UseColor(NormalColor);
}

}  // namespace formix
