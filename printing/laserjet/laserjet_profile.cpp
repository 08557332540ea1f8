#include "printing/laserjet/laserjet_profile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/page_grid.h"
#include "printing/page_items.h"

namespace formix {
namespace {

// Header-line columns to the right of LeftColumn, in tenths of a column.
constexpr int PageCountOffset = grid::PageCountField.laserJetOffsetTenths;
constexpr int DayTimeGroupOffset = grid::DayTimeGroupField.laserJetOffsetTenths;
constexpr int DateMonthOffset = grid::DateMonthField.laserJetOffsetTenths;
constexpr int DateYearOffset = grid::DateYearField.laserJetOffsetTenths;
constexpr int ActionPrecedenceOffset = grid::ActionPrecedenceField.laserJetOffsetTenths;
constexpr int InfoPrecedenceOffset = grid::InfoPrecedenceField.laserJetOffsetTenths;
constexpr int ClassificationLettersOffset = grid::ClassificationLettersField.laserJetOffsetTenths;
constexpr int AtOffset = grid::AtField.laserJetOffsetTenths;
constexpr int ZyuwOffset = grid::ZyuwField.laserJetOffsetTenths;

// A position in fixed point with one decimal, rounded: 54 -> "54.0".
std::string Fixed(double value, int offsetTenths = 0) {
  double tenths = std::round(value * 10 + offsetTenths) + 0.0;  // + 0.0: never "-0.0"
  // printf rather than std::to_chars: the program already carries it, and
  // the tables of a second conversion would cost memory at every start.
  char text[400];
  const int length = std::snprintf(text, sizeof text, "%.1f", tenths / 10);
  return std::string(text, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof text) - 1)));
}

void MoveToRow(platform::ByteSink& out, double row) { Send(out, "\x1b" "&a", Fixed(row), "R"); }
// A column of the header line, or the left column of the form.
void MoveToColumn(platform::ByteSink& out, const FormPositions& positions, int offsetTenths = 0) {
  Send(out, "\x1b" "&a", Fixed(positions.LeftColumn, offsetTenths), "C");
}
// The classification markings stand at a column of their own.
void MoveToMarkingColumn(platform::ByteSink& out) { Send(out, "\x1b" "&a", std::to_string(grid::LaserJetMarkingColumn), "C"); }

}  // namespace


void LaserJetProfile::BeginRun(platform::ByteSink& out) const {
  Send(out, "\x1b" "E", "\x1b" "&l0O", "\x1b" "(0O", "\x1b" "(s0p10h12v0s0b0T", "\x1b" "&l6D", "\x1b" "&l0E");
}

void LaserJetProfile::PrintPageHead(const FormPage& page, PaperLine&, platform::ByteSink& out) const {
  const MessageHeader& h = page.header;
  const FormPositions& at = page.positions;
  MoveToRow(out, at.TopRow);
  if (!IsClassified(h)) {
    MoveToMarkingColumn(out);
    Send(out, h.Classification);
  }
  MoveToRow(out, at.HeaderRow);
  MoveToColumn(out, at);
  Send(out, TwoDigit(page.number));
  MoveToColumn(out, at, PageCountOffset);
  Send(out, TwoDigit(page.count));
  MoveToColumn(out, at, DayTimeGroupOffset);
  Send(out, DayTimeGroupField(h));
  MoveToColumn(out, at, DateMonthOffset);
  Send(out, h.DateMonth);
  MoveToColumn(out, at, DateYearOffset);
  Send(out, h.DateYear);
  MoveToColumn(out, at, ActionPrecedenceOffset);
  Send(out, h.ActionPrecedence);
  MoveToColumn(out, at, InfoPrecedenceOffset);
  Send(out, h.InfoPrecedence);
  MoveToColumn(out, at, ClassificationLettersOffset);
  Send(out, ClassificationLetters(h));
  if (page.number == 1) {
    MoveToColumn(out, at, AtOffset);
    Send(out, "AT");
    MoveToColumn(out, at, ZyuwOffset);
    Send(out, "ZYUW");
  }
  Send(out, LineEnd, LineEnd);
  if (page.number == 1) {
    MoveToRow(out, at.FirstPageRow);
    MoveToColumn(out, at);
    Send(out, "NO");
  }
}

void LaserJetProfile::PrintPageText(const FormPage& page, PaperLine&, platform::ByteSink& out) const {
  MoveToRow(out, page.positions.TextRow);
  for (const MessageLine& line : page.lines) {
    MoveToColumn(out, page.positions);
    Send(out, line, LineEnd, LineEnd);
  }
}

void LaserJetProfile::PrintSignatureBlock(const FormPage& page, PaperLine&, platform::ByteSink& out) const {
  const MessageHeader& h = page.header;
  const FormPositions& at = page.positions;
  MoveToRow(out, at.SignatureRow);
  MoveToColumn(out, at);
  Send(out, h.SignatureLine1, LineEnd);
  MoveToColumn(out, at);
  Send(out, h.SignatureLine2);
  if (IsClassified(h)) {
    // The carriage return goes back to column 0, the left margin after the
    // reset, so CLASSIFIED BY shares the row of SignatureLine2.
    const std::string blanks(40, ' ');
    Send(out, "\r", blanks, "CLASSIFIED BY ", h.ClassifiedBy, LineEnd, blanks, "DECLASSIFY ON ", h.DeclassifyOn);
  }
  Send(out, LineEnd);
}

void LaserJetProfile::PrintBottomMarking(const FormPage& page, PaperLine&, platform::ByteSink& out) const {
  MoveToRow(out, page.positions.BottomRow);
  MoveToMarkingColumn(out);
  Send(out, page.header.Classification, LineEnd);
}

void LaserJetProfile::PrintMfrLines(std::span<const MfrLine> lines, const FormPositions& positions, platform::ByteSink& out) const {
  Send(out, "\x1b" "&a", Fixed(positions.LeftColumn), "L");
  for (const MfrLine& line : lines) Send(out, line, LineEnd);
  Send(out, FormFeed);
}

}  // namespace formix
