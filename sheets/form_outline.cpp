#include "sheets/form_outline.h"

#include "base/message_form.h"
#include "base/page_grid.h"

namespace formix::sheets {
namespace {

// Where the printer puts each item, in grid units from 0: lines from the top
// of the sheet, columns from the printable left edge.
struct ItemPlaces {
  double topMarkingLine, headerLine, firstPageLine, textLine, signatureLine, bottomMarkingLine;
  double topMarkingColumn, bottomMarkingColumn, textColumn, signatureColumn, firstPageColumn, authorityColumn;
  bool laserJet;
  double FieldColumn(const grid::HeaderField& field) const {
    return laserJet ? textColumn + field.laserJetOffsetTenths / 10.0 : field.column - 1;
  }
};

// The LaserJet rows count from its top margin of 0, the top of the sheet.
ItemPlaces LaserJetPlaces() {
  const FormPositions fit;  // the defaults, calibrated to the form
  return {fit.TopRow,
          fit.HeaderRow,
          fit.FirstPageRow,
          fit.TextRow,
          fit.SignatureRow,
          fit.BottomRow,
          grid::LaserJetMarkingColumn,
          grid::LaserJetMarkingColumn,
          fit.LeftColumn,
          fit.LeftColumn,
          fit.LeftColumn,
          // The carriage return before CLASSIFIED BY goes to column 0, then 40 blanks.
          grid::ClassificationAuthorityColumn - 1,
          true};
}

ItemPlaces LineFeedPlaces(PrinterKind kind) {
  // The QMS Kiss indents the message text by six blanks; the signature
  // starts at column 1 on all three.
  const double textColumn = kind == PrinterKind::QmsKiss ? 6 : 0;
  return {grid::TopMarkingLine - 1,
          grid::HeaderLine - 1,
          grid::FirstPageLine - 1,
          grid::FirstTextLine - 1,
          grid::SignatureBlockLine - 1,
          grid::BottomMarkingLine - 1,
          grid::TopMarkingColumn - 1,
          grid::BottomMarkingColumn - 1,
          textColumn,
          0,
          grid::FirstPageColumn - 1,
          grid::ClassificationAuthorityColumn - 1,
          false};
}

// A box around `columns` characters from `column` on `lines` lines from
// `line`, with a little room around the characters.
FormArea Box(std::string label, double line, double column, double columns, double lines) {
  constexpr double Room = 0.3;
  return {std::move(label), CellLeft(column - Room), (line - Room / 2) * LineHeight, (columns + 2 * Room) * ColumnWidth,
          (lines + Room) * LineHeight};
}

}  // namespace

std::vector<FormArea> FormOutline(PrinterKind kind) {
  const ItemPlaces at = kind == PrinterKind::LaserJet ? LaserJetPlaces() : LineFeedPlaces(kind);
  constexpr double ClassificationWidth = 21;  // "FOR OFFICIAL USE ONLY"
  constexpr double TextLines = (LinesPerPage - 1) * grid::TextLineStep + 1;
  std::vector<FormArea> areas = {
      Box("CLASSIFICATION", at.topMarkingLine, at.topMarkingColumn, ClassificationWidth, 1),
  };
  struct Field {
    const char* label;
    const grid::HeaderField& field;
  };
  for (const Field& f : {Field{"PAGE", grid::PageNumberField}, Field{"OF", grid::PageCountField},
                         Field{"DTG", grid::DayTimeGroupField}, Field{"MONTH", grid::DateMonthField},
                         Field{"YR", grid::DateYearField}, Field{"ACT", grid::ActionPrecedenceField},
                         Field{"INFO", grid::InfoPrecedenceField}, Field{"CLASS", grid::ClassificationLettersField},
                         Field{"LMF", grid::AtField}, Field{"CIC", grid::ZyuwField}}) {
    areas.push_back(Box(f.label, at.headerLine, at.FieldColumn(f.field), f.field.width, 1));
  }
  // Page 1's "NO" answers the form's BOOK field: not a book message.
  areas.push_back(Box("BOOK", at.firstPageLine, at.firstPageColumn, 2, 1));
  areas.push_back(Box("MESSAGE TEXT", at.textLine, at.textColumn, MessageLineWidth, TextLines));
  areas.push_back(Box("SIGNATURE", at.signatureLine, at.signatureColumn, SignatureLineWidth, 2));
  areas.push_back(Box("CLASSIFIED BY / DECLASSIFY ON", at.signatureLine + 1, at.authorityColumn,
                      grid::ColumnsPerInch * 8 - at.authorityColumn, 2));
  areas.push_back(Box("CLASSIFICATION", at.bottomMarkingLine, at.bottomMarkingColumn, ClassificationWidth, 1));
  return areas;
}

}  // namespace formix::sheets
