#include "printing/line_feed_profile.h"

#include <string>

#include "printing/page_grid.h"
#include "printing/page_items.h"
#include "base/run_state.h"

namespace formix {
namespace {

constexpr int SignatureBlockLine = grid::SignatureBlockLine;
constexpr int BottomLine = grid::BottomMarkingLine;

const std::string Blanks40(40, ' ');

void NextLine() {
  Send(LineEnd);
  ++TheRun.PageLine;
}

void SkipToLine(int line) {
  while (TheRun.PageLine < line) NextLine();
}

}  // namespace

void LineFeedProfile::BeginRun() const { Send(bytes_.setUp); }

void LineFeedProfile::PrintPageHead(int page) const {
  const MessageHeader& h = TheRun.MessageHeader;
  if (!IsClassified(h)) Send(Blanks40, h.Classification);
  Send(LineEnd, LineEnd, LineEnd);
  Send(TwoDigit(page), " ", TwoDigit(h.PageCount), "   ", DayTimeGroupField(), "  ", h.DateMonth, "  ",
       h.DateYear, "  ", h.ActionPrecedence, "  ", h.InfoPrecedence, "  ", ClassificationLetters());
  if (page == 1) Send("         AT  ZYUW");
  Send(LineEnd, LineEnd);
  if (page == 1) Send(" NO");
  Send(LineEnd, LineEnd);
  TheRun.PageLine = static_cast<std::int16_t>(TheRun.PageLine + 7);
}

void LineFeedProfile::PrintPageText(int page) const {
  Send(bytes_.textStart);
  PageLines lines = LinesOfPage(page);
  for (int i = lines.first; i <= lines.last; ++i) {
    Send(bytes_.indent, TheRun.MessageText[i], LineEnd, LineEnd);
    TheRun.PageLine = static_cast<std::int16_t>(TheRun.PageLine + 2);
  }
}

void LineFeedProfile::PrintSignatureBlock() const {
  const MessageHeader& h = TheRun.MessageHeader;
  SkipToLine(SignatureBlockLine);
  Send(h.SignatureLine1);
  NextLine();
  Send(h.SignatureLine2);
  if (IsClassified(h)) {
    // The carriage return puts CLASSIFIED BY on the line of SignatureLine2.
    Send("\r", Blanks40, "CLASSIFIED BY ", h.ClassifiedBy);
    NextLine();
    Send(Blanks40, "DECLASSIFY ON ", h.DeclassifyOn);
  }
  NextLine();
}

void LineFeedProfile::PrintBottomMarking() const {
  SkipToLine(BottomLine);
  Send(std::string(38, ' '), TheRun.MessageHeader.Classification, LineEnd);
}

void LineFeedProfile::PrintMfrLines() const {
  for (int i = 1; i <= TheRun.MfrLineCount; ++i) Send(TheRun.MfrText[i], LineEnd, bytes_.afterMfrLine);
  Send(FormFeed);
}

}  // namespace formix
