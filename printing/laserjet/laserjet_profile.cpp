#include "printing/laserjet/laserjet_profile.h"

#include <cmath>
#include <charconv>
#include <string>

#include "printing/page_grid.h"
#include "printing/page_items.h"
#include "base/run_state.h"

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
  char text[400];
  auto end = std::to_chars(text, text + sizeof text, tenths / 10, std::chars_format::fixed, 1).ptr;
  return std::string(text, end);
}

const FormPositions& Positions() { return TheRun.FormPositions; }

void MoveToRow(double row) { Send("\x1b" "&a", Fixed(row), "R"); }
void MoveToColumn(int offsetTenths = 0) { Send("\x1b" "&a", Fixed(Positions().LeftColumn, offsetTenths), "C"); }
// The classification markings stand at a column of their own.
void MoveToMarkingColumn() { Send("\x1b" "&a", std::to_string(grid::LaserJetMarkingColumn), "C"); }

}  // namespace

void LaserJetProfile::BeginRun() const {
  Send("\x1b" "E", "\x1b" "&l0O", "\x1b" "(0O", "\x1b" "(s0p10h12v0s0b0T", "\x1b" "&l6D", "\x1b" "&l0E");
}

void LaserJetProfile::PrintPageHead(int page) const {
  const MessageHeader& h = TheRun.MessageHeader;
  MoveToRow(Positions().TopRow);
  if (!IsClassified(h)) {
    MoveToMarkingColumn();
    Send(h.Classification);
  }
  MoveToRow(Positions().HeaderRow);
  MoveToColumn();
  Send(TwoDigit(page));
  MoveToColumn(PageCountOffset);
  Send(TwoDigit(h.PageCount));
  MoveToColumn(DayTimeGroupOffset);
  Send(DayTimeGroupField());
  MoveToColumn(DateMonthOffset);
  Send(h.DateMonth);
  MoveToColumn(DateYearOffset);
  Send(h.DateYear);
  MoveToColumn(ActionPrecedenceOffset);
  Send(h.ActionPrecedence);
  MoveToColumn(InfoPrecedenceOffset);
  Send(h.InfoPrecedence);
  MoveToColumn(ClassificationLettersOffset);
  Send(ClassificationLetters());
  if (page == 1) {
    MoveToColumn(AtOffset);
    Send("AT");
    MoveToColumn(ZyuwOffset);
    Send("ZYUW");
  }
  Send(LineEnd, LineEnd);
  if (page == 1) {
    MoveToRow(Positions().FirstPageRow);
    MoveToColumn();
    Send("NO");
  }
  TheRun.PageLine = static_cast<std::int16_t>(TheRun.PageLine + 7);
}

void LaserJetProfile::PrintPageText(int page) const {
  MoveToRow(Positions().TextRow);
  PageLines lines = LinesOfPage(page);
  for (int i = lines.first; i <= lines.last; ++i) {
    MoveToColumn();
    Send(TheRun.MessageText[i], LineEnd, LineEnd);
    TheRun.PageLine = static_cast<std::int16_t>(TheRun.PageLine + 2);
  }
}

void LaserJetProfile::PrintSignatureBlock() const {
  const MessageHeader& h = TheRun.MessageHeader;
  MoveToRow(Positions().SignatureRow);
  MoveToColumn();
  Send(h.SignatureLine1, LineEnd);
  MoveToColumn();
  Send(h.SignatureLine2);
  if (IsClassified(h)) {
    // The carriage return goes back to column 0, the left margin after the
    // reset, so CLASSIFIED BY shares the row of SignatureLine2.
    const std::string blanks(40, ' ');
    Send("\r", blanks, "CLASSIFIED BY ", h.ClassifiedBy, LineEnd, blanks, "DECLASSIFY ON ", h.DeclassifyOn);
  }
  Send(LineEnd);
}

void LaserJetProfile::PrintBottomMarking() const {
  MoveToRow(Positions().BottomRow);
  MoveToMarkingColumn();
  Send(TheRun.MessageHeader.Classification, LineEnd);
}

void LaserJetProfile::PrintMfrLines() const {
  Send("\x1b" "&a", Fixed(Positions().LeftColumn), "L");
  for (int i = 1; i <= TheRun.MfrLineCount; ++i) Send(TheRun.MfrText[i], LineEnd);
  Send(FormFeed);
}

}  // namespace formix
