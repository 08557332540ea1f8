#include "printing/laserjet/laserjet_profile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "printing/laserjet/soft_font.h"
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

void MoveToRow(double row) { Send("\x1b" "&a", Fixed(row), "R"); }
// A column of the header line, or the left column of the form.
void MoveToColumn(const FormPositions& positions, int offsetTenths = 0) {
  Send("\x1b" "&a", Fixed(positions.LeftColumn, offsetTenths), "C");
}
// The classification markings stand at a column of their own.
void MoveToMarkingColumn() { Send("\x1b" "&a", std::to_string(grid::LaserJetMarkingColumn), "C"); }

}  // namespace

void LaserJetProfile::RunLoadOption() const { DownloadSoftFont(); }
std::string_view LaserJetProfile::LoadOptionFile() const { return DefaultSoftFontFile; }

void LaserJetProfile::BeginRun() const {
  Send("\x1b" "E", "\x1b" "&l0O", "\x1b" "(0O", "\x1b" "(s0p10h12v0s0b0T", "\x1b" "&l6D", "\x1b" "&l0E");
}

void LaserJetProfile::PrintPageHead(const FormPage& page, PaperLine&) const {
  const MessageHeader& h = page.header;
  const FormPositions& at = page.positions;
  MoveToRow(at.TopRow);
  if (!IsClassified(h)) {
    MoveToMarkingColumn();
    Send(h.Classification);
  }
  MoveToRow(at.HeaderRow);
  MoveToColumn(at);
  Send(TwoDigit(page.number));
  MoveToColumn(at, PageCountOffset);
  Send(TwoDigit(page.count));
  MoveToColumn(at, DayTimeGroupOffset);
  Send(DayTimeGroupField(h));
  MoveToColumn(at, DateMonthOffset);
  Send(h.DateMonth);
  MoveToColumn(at, DateYearOffset);
  Send(h.DateYear);
  MoveToColumn(at, ActionPrecedenceOffset);
  Send(h.ActionPrecedence);
  MoveToColumn(at, InfoPrecedenceOffset);
  Send(h.InfoPrecedence);
  MoveToColumn(at, ClassificationLettersOffset);
  Send(ClassificationLetters(h));
  if (page.number == 1) {
    MoveToColumn(at, AtOffset);
    Send("AT");
    MoveToColumn(at, ZyuwOffset);
    Send("ZYUW");
  }
  Send(LineEnd, LineEnd);
  if (page.number == 1) {
    MoveToRow(at.FirstPageRow);
    MoveToColumn(at);
    Send("NO");
  }
}

void LaserJetProfile::PrintPageText(const FormPage& page, PaperLine&) const {
  MoveToRow(page.positions.TextRow);
  for (const MessageLine& line : page.lines) {
    MoveToColumn(page.positions);
    Send(line, LineEnd, LineEnd);
  }
}

void LaserJetProfile::PrintSignatureBlock(const FormPage& page, PaperLine&) const {
  const MessageHeader& h = page.header;
  const FormPositions& at = page.positions;
  MoveToRow(at.SignatureRow);
  MoveToColumn(at);
  Send(h.SignatureLine1, LineEnd);
  MoveToColumn(at);
  Send(h.SignatureLine2);
  if (IsClassified(h)) {
    // The carriage return goes back to column 0, the left margin after the
    // reset, so CLASSIFIED BY shares the row of SignatureLine2.
    const std::string blanks(40, ' ');
    Send("\r", blanks, "CLASSIFIED BY ", h.ClassifiedBy, LineEnd, blanks, "DECLASSIFY ON ", h.DeclassifyOn);
  }
  Send(LineEnd);
}

void LaserJetProfile::PrintBottomMarking(const FormPage& page, PaperLine&) const {
  MoveToRow(page.positions.BottomRow);
  MoveToMarkingColumn();
  Send(page.header.Classification, LineEnd);
}

void LaserJetProfile::PrintMfrLines(std::span<const MfrLine> lines, const FormPositions& positions) const {
  Send("\x1b" "&a", Fixed(positions.LeftColumn), "L");
  for (const MfrLine& line : lines) Send(line, LineEnd);
  Send(FormFeed);
}

}  // namespace formix
