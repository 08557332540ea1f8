// Where the items of a DD173/2 page lie. The line-feed printers count form
// lines from 1 at the first line of the sheet and columns from 1 at the first
// print position; the LaserJet places the same items at its calibrated rows
// (FormPositions) and at fixed offsets from LeftColumn. The printer profiles
// print by these figures and formix-preview draws the form outline by them.
#pragma once

namespace formix::grid {

// The printers' grid: 10 characters and 6 lines to the inch.
inline constexpr int ColumnsPerInch = 10;
inline constexpr int LinesPerInch = 6;

// Form lines of the line-feed printers.
inline constexpr int TopMarkingLine = 1;
inline constexpr int HeaderLine = 4;
inline constexpr int FirstPageLine = 6;  // "NO" on page 1
inline constexpr int FirstTextLine = 8;  // message line k on 8 + 2 * (k - 1)
inline constexpr int TextLineStep = 2;
inline constexpr int SignatureBlockLine = 53;
inline constexpr int BottomMarkingLine = 58;

// Columns of the line-feed printers, counted from 1.
inline constexpr int TopMarkingColumn = 41;
inline constexpr int BottomMarkingColumn = 39;
inline constexpr int ClassificationAuthorityColumn = 41;  // CLASSIFIED BY, DECLASSIFY ON
inline constexpr int FirstPageColumn = 2;                 // "NO"

// The LaserJet prints both classification markings at this column.
inline constexpr int LaserJetMarkingColumn = 42;

// One field of the header line: its column on the line-feed printers, its
// offset from LeftColumn on the LaserJet (in tenths of a column, so that a
// sum such as 6.1 + 3.8 is exact) and its width in characters.
struct HeaderField {
  int column;
  int laserJetOffsetTenths;
  int width;
};

inline constexpr HeaderField PageNumberField{1, 0, 2};
inline constexpr HeaderField PageCountField{4, 38, 2};
inline constexpr HeaderField DayTimeGroupField{9, 78, 7};
inline constexpr HeaderField DateMonthField{18, 168, 3};
inline constexpr HeaderField DateYearField{23, 218, 2};
inline constexpr HeaderField ActionPrecedenceField{27, 258, 2};
inline constexpr HeaderField InfoPrecedenceField{31, 298, 2};
inline constexpr HeaderField ClassificationLettersField{35, 338, 4};
inline constexpr HeaderField AtField{48, 465, 2};      // page 1: "AT"
inline constexpr HeaderField ZyuwField{52, 505, 4};    // page 1: "ZYUW"

}  // namespace formix::grid
