// A printer capture of a formix run, read into the sheets that the printer
// would put out: every character with its place on the sheet and the font
// it is drawn in. Knows the four printers' streams: the LaserJet's PCL
// (cursor positions, soft-font download) and the line-feed printers' text
// with blanks and line ends.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formix::sheets {

enum class PrinterKind { LaserJet, QmsKiss, Alps, Nec };

// "HP LaserJet", "QMS Kiss", "ALPS", "NEC".
std::string_view KindName(PrinterKind kind);

// Places are in dots of 1/300 inch from the top left corner of a US Letter
// sheet (8.5 x 11 inches), upright.
inline constexpr double DotsPerInch = 300;
inline constexpr double SheetWidth = 8.5 * DotsPerInch;
inline constexpr double SheetHeight = 11 * DotsPerInch;
// The grid of all four printers: a column of 1/10 inch, a line of 1/6 inch;
// a character's baseline lies 3/4 of a line below the top of its line.
inline constexpr double ColumnWidth = DotsPerInch / 10;
inline constexpr double LineHeight = DotsPerInch / 6;
inline constexpr double BaselineInLine = LineHeight * 3 / 4;
// The printable page begins 1/4 inch from the sheet's left edge: PCL's
// column 0, and column 1 of the line-feed printers.
inline constexpr double PrintableLeft = DotsPerInch / 4;
// A LaserJet leaves a band of 1/6 inch blank at each edge of the sheet.
inline constexpr double UnprintableBand = DotsPerInch / 6;

// The cell of column `column` (from 0 at PrintableLeft), line `line` (from 0
// at the top of the sheet): its left edge and its baseline.
inline constexpr double CellLeft(double column) { return PrintableLeft + column * ColumnWidth; }
inline constexpr double CellBaseline(double line) { return line * LineHeight + BaselineInLine; }
// The line, from 1 at the top of the sheet, that a baseline lies on.
int LineOf(double baseline);

// One character of a downloaded bitmap font.
struct SoftGlyph {
  int left = 0;  // from the reference point to the bitmap's left edge, dots
  int top = 0;   // from the reference point up to the bitmap's top row, dots
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> raster;  // rows top down, (width + 7) / 8 bytes each, leftmost dot in the top bit
  // The dot at x, y of the bitmap; bytes missing from a short raster are blank.
  bool Ink(int x, int y) const;
};

struct SoftFont {
  int id = 0;
  // From the font header.
  int symbolSet = 0;  // number * 32 + letter - 64: "0O" is 15
  int spacing = 0;    // 0 fixed, 1 proportional
  int pitchQuarterDots = 0;
  int heightQuarterDots = 0;
  int style = 0;
  int strokeWeight = 0;
  int typeface = 0;
  std::array<std::optional<SoftGlyph>, 256> glyphs;
};

struct PlacedCharacter {
  double x = 0;  // left edge of the character cell, dots
  double y = 0;  // baseline, dots
  std::uint8_t code = 0;
  int font = -1;  // index into Capture::fonts; -1: the OCR-A typeface
};

struct Sheet {
  std::vector<PlacedCharacter> characters;
  bool formFeed = true;  // false for a last sheet that the capture leaves unfinished
};

// Trouble worth telling the operator: what the printer will not print as
// sent, or what the preview does not draw.
struct Warning {
  std::size_t sheet = 0;  // from 1; 0: the capture as a whole
  int line = 0;           // line of 1/6 inch from 1 at the top of the sheet; 0: the whole sheet
  std::string text;
};

struct Capture {
  PrinterKind kind = PrinterKind::LaserJet;
  std::vector<SoftFont> fonts;  // every font downloaded, in order
  std::vector<Sheet> sheets;
  std::vector<Warning> warnings;  // the capture's first, then by sheet and line
};

// What the reader keeps of a capture at most; more is left out with a warning.
// A run prints at most 20 forms and an MFR section of two sheets.
inline constexpr std::size_t MaxSheets = 100;
inline constexpr std::size_t MaxCharacters = 2'000'000;

// Where a character's ink lies on the sheet, in dots: the bitmap of a
// downloaded character; for the OCR-A typeface the box of its capitals,
// digits and descenders (OCRA.ttf at 12 point).
struct InkBox {
  double left = 0, top = 0, right = 0, bottom = 0;
};
struct TypefaceInkFromCell {
  double left, top, right, bottom;  // right of the cell's left edge, above and below the baseline
};
inline constexpr TypefaceInkFromCell TypefaceInk{4, 37, 30, 10};
// Nothing for a character that prints no ink.
std::optional<InkBox> InkOf(const Capture& capture, const PlacedCharacter& c);

struct ReadResult {
  std::optional<Capture> capture;
  std::string error;  // when there is no capture: why, in words
};

// Reads the bytes of a capture. Any bytes give a result: a capture, or an
// error saying why they are none.
ReadResult ReadCapture(std::string_view bytes);

}  // namespace formix::sheets
