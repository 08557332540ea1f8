#include "printing/line_feed_profile.h"

#include <string>

#include "base/page_grid.h"
#include "printing/page_items.h"

namespace formix {
namespace {

// The head takes the form's first 7 lines, up to the message text.
constexpr int HeadLines = grid::FirstTextLine - 1;
constexpr int SignatureBlockLine = grid::SignatureBlockLine;
constexpr int BottomLine = grid::BottomMarkingLine;

const std::string Blanks40(40, ' ');

void NextLine(PaperLine& paper) {
  Send(LineEnd);
  ++paper.line;
}

void SkipToLine(PaperLine& paper, int line) {
  while (paper.line < line) NextLine(paper);
}

}  // namespace

void LineFeedProfile::BeginRun() const { Send(bytes_.setUp); }

void LineFeedProfile::PrintPageHead(const FormPage& page, PaperLine& paper) const {
  const MessageHeader& h = page.header;
  if (!IsClassified(h)) Send(Blanks40, h.Classification);
  Send(LineEnd, LineEnd, LineEnd);
  Send(TwoDigit(page.number), " ", TwoDigit(page.count), "   ", DayTimeGroupField(h), "  ", h.DateMonth, "  ",
       h.DateYear, "  ", h.ActionPrecedence, "  ", h.InfoPrecedence, "  ", ClassificationLetters(h));
  if (page.number == 1) Send("         AT  ZYUW");
  Send(LineEnd, LineEnd);
  if (page.number == 1) Send(" NO");
  Send(LineEnd, LineEnd);
  paper.line += HeadLines;
}

void LineFeedProfile::PrintPageText(const FormPage& page, PaperLine& paper) const {
  Send(bytes_.textStart);
  for (const MessageLine& line : page.lines) {
    Send(bytes_.indent, line, LineEnd, LineEnd);
    paper.line += 2;
  }
}

void LineFeedProfile::PrintSignatureBlock(const FormPage& page, PaperLine& paper) const {
  const MessageHeader& h = page.header;
  SkipToLine(paper, SignatureBlockLine);
  Send(h.SignatureLine1);
  NextLine(paper);
  Send(h.SignatureLine2);
  if (IsClassified(h)) {
    // The carriage return puts CLASSIFIED BY on the line of SignatureLine2.
    Send("\r", Blanks40, "CLASSIFIED BY ", h.ClassifiedBy);
    NextLine(paper);
    Send(Blanks40, "DECLASSIFY ON ", h.DeclassifyOn);
  }
  NextLine(paper);
}

void LineFeedProfile::PrintBottomMarking(const FormPage& page, PaperLine& paper) const {
  SkipToLine(paper, BottomLine);
  Send(std::string(38, ' '), page.header.Classification, LineEnd);
}

void LineFeedProfile::PrintMfrLines(std::span<const MfrLine> lines, const FormPositions&) const {
  for (const MfrLine& line : lines) Send(line, LineEnd, bytes_.afterMfrLine);
  Send(FormFeed);
}

}  // namespace formix
