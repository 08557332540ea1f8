/*
 * Lays out a form with blanks and line ends alone, for printers that differ only in the bytes held
 * in bytes_. Head, text, signature block and bottom marking must be printed in that order, since
 * they share the count in PaperLine and paper only moves forward.
 */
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

void NextLine(PaperLine& paper, platform::ByteSink& out) {
  Send(out, LineEnd);
  ++paper.line;
}

// Sends nothing when the paper is already at or past `line`, so overlong text pushes the later
// parts down.
void SkipToLine(PaperLine& paper, int line, platform::ByteSink& out) {
  while (paper.line < line) NextLine(paper, out);
}

}  // namespace

void LineFeedProfile::BeginRun(platform::ByteSink& out) const { Send(out, bytes_.setUp); }

void LineFeedProfile::PrintPageHead(const FormPage& page, PaperLine& paper, platform::ByteSink& out) const {
  const MessageHeader& h = page.header;
  if (!IsClassified(h)) Send(out, Blanks40, h.Classification);
  Send(out, LineEnd, LineEnd, LineEnd);
  Send(out, TwoDigit(page.number), " ", TwoDigit(page.count), "   ", DayTimeGroupField(h), "  ", h.DateMonth, "  ",
       h.DateYear, "  ", h.ActionPrecedence, "  ", h.InfoPrecedence, "  ", ClassificationLetters(h));
  if (page.number == 1) Send(out, "         AT  ZYUW");
  Send(out, LineEnd, LineEnd);
  if (page.number == 1) Send(out, " NO");
  Send(out, LineEnd, LineEnd);
  // The line ends above, 3 + 2 + 2, must add up to HeadLines, or the signature block and bottom
  // marking miss their lines.
  paper.line += HeadLines;
}

void LineFeedProfile::PrintPageText(const FormPage& page, PaperLine& paper, platform::ByteSink& out) const {
  Send(out, bytes_.textStart);
  for (const MessageLine& line : page.lines) {
    Send(out, bytes_.indent, line, LineEnd, LineEnd);
    // Message lines are double spaced, so ten of them take 20 lines of paper.
    paper.line += 2;
  }
}

void LineFeedProfile::PrintSignatureBlock(const FormPage& page, PaperLine& paper, platform::ByteSink& out) const {
  const MessageHeader& h = page.header;
  SkipToLine(paper, SignatureBlockLine, out);
  Send(out, h.SignatureLine1);
  NextLine(paper, out);
  Send(out, h.SignatureLine2);
  // A classified page uses three line ends in this block and others two; the skip in
  // PrintBottomMarking evens that out.
  if (IsClassified(h)) {
    // The carriage return puts CLASSIFIED BY on the line of SignatureLine2.
    Send(out, "\r", Blanks40, "CLASSIFIED BY ", h.ClassifiedBy);
    NextLine(paper, out);
    Send(out, Blanks40, "DECLASSIFY ON ", h.DeclassifyOn);
  }
  NextLine(paper, out);
}

void LineFeedProfile::PrintBottomMarking(const FormPage& page, PaperLine& paper, platform::ByteSink& out) const {
  SkipToLine(paper, BottomLine, out);
  Send(out, std::string(38, ' '), page.header.Classification, LineEnd);
}

// The MFR is plain running text without fixed lines, so neither positions nor a line count is
// used.
void LineFeedProfile::PrintMfrLines(std::span<const MfrLine> lines, const FormPositions&, platform::ByteSink& out) const {
  for (const MfrLine& line : lines) Send(out, line, LineEnd, bytes_.afterMfrLine);
  Send(out, FormFeed);
}

}  // namespace formix
