#include "header/review_pager.h"

#include <algorithm>

#include "base/console_io.h"
#include "base/run_state.h"

namespace formix {
namespace {

// Returns false when the operator asks to stop with Esc.
bool ShowPage(int page) {
  const int pageCount = TheRun.MessageHeader.PageCount;
  ClearScreen();
  UseColor(TitleColor);
  Write("Page ");
  Write(RightAligned(page, 2));
  Write(" of ");
  WriteNumber(pageCount);
  EndLine();
  EndLine();
  UseColor(NormalColor);
  const int last = std::min<int>(page * LinesPerPage, TheRun.MessageLineCount);
  for (int line = (page - 1) * LinesPerPage + 1; line <= last; ++line) {
    WriteGlyphs(TheRun.MessageText[line]);
    EndLine();
  }
  EndLine();
  UseColor(PromptColor);
  Write("Strike <esc> to return, any other key to continue ...");
  return ReadWholeKey() != EscKey;
}

void ShowMfr() {
  ClearScreen();
  UseColor(TitleColor);
  Write("MFR:");
  EndLine();
  EndLine();
  UseColor(NormalColor);
  for (int line = 1; line <= TheRun.MfrLineCount; ++line) {
    WriteGlyphs(TheRun.MfrText[line]);
    EndLine();
  }
  EndLine();
  Pause();
}

}  // namespace

void ReviewMessage() {
  SetBackground(0);
  bool goOn = true;
  for (int page = 1; goOn && page <= TheRun.MessageHeader.PageCount; ++page) goOn = ShowPage(page);
  if (goOn && TheRun.MfrLineCount > 0) ShowMfr();
  UseColor(NormalColor);
}

}  // namespace formix
