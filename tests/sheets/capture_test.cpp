/*
 * Feeds printer byte streams, put together from set-up strings, escape sequences and text, through
 * the capture reader and checks the sheets, placed characters, fonts and warnings that come out.
 * The tests are mostly tables: a case holds its name, its bytes and the expected result, and one
 * loop reads the bytes and compares. Cases that may be refused call ReadCapture and look at the
 * result themselves; the others go through Read, which records a failure and hands back an empty
 * capture when there is none. SheetLines, DescribeSheet and WarningText turn parts of a capture
 * into text for comparison. The tests share constant strings only, so they can run in any order.
 */
#include "sheets/capture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "sheets/sheet_text.h"
#include "sheets/capture_bytes.h"

// Kept as a literal of its own and joined to its neighbours: a hex escape takes in all hex digits
// that follow, so "\x1bE" in one literal would be read as a single number too large for a char.
#define ESC "\x1b"

namespace formix::sheets {
namespace {

using namespace formix::testing;

// The top margin of 0 holds from the next sheet on: on the first, the
// cursor starts where the reset put it, half an inch down, until a row move.
const std::string LaserJetTop = LaserJetSetUp + ESC "&a0R";

TEST(CaptureReader, TellsThePrinterFromTheFirstBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    // Empty when the bytes must be refused; the two counts below are then not looked at.
    std::optional<PrinterKind> kind;
    std::size_t sheets;
    std::size_t fonts;
  };
  // The whole opening of a set-up counts, not its first command: ESC ]L without ESC ]W names no
  // printer, nor does ESC @ without the rest of the ALPS set-up. A soft font alone is a LaserJet
  // capture with no sheet, since it neither prints nor feeds a form; the set-up alone likewise.
  const std::vector<Case> cases = {
      {"LaserJet run", LaserJetSetUp + "X\f", PrinterKind::LaserJet, 1, 0},
      {"soft font alone", Download(FontFile("AB")), PrinterKind::LaserJet, 0, 1},
      {"soft font, then a run", Download(FontFile("AB")) + LaserJetSetUp + "AB\f", PrinterKind::LaserJet, 1, 1},
      {"set-up alone", LaserJetSetUp, PrinterKind::LaserJet, 0, 0},
      {"QMS Kiss", QmsSetUp + "X\f", PrinterKind::QmsKiss, 1, 0},
      {"ALPS", AlpsSetUp + "X\f", PrinterKind::Alps, 1, 0},
      {"NEC", NecSetUp + "X\f", PrinterKind::Nec, 1, 0},
      {"empty", "", std::nullopt, 0, 0},
      {"a message file", "FM CDR 24TH INF DIV\r\n", std::nullopt, 0, 0},
      {"half a NEC set-up", ESC "]L" "X\f", std::nullopt, 0, 0},
      {"an Epson reset alone", ESC "@X\f", std::nullopt, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReadResult result = ReadCapture(c.bytes);
    // Must be fatal: the lines below dereference the capture whenever the case expects one.
    ASSERT_EQ(result.capture.has_value(), c.kind.has_value()) << result.error;
    if (!c.kind) {
      // A refusal has to come with a reason in words.
      EXPECT_FALSE(result.error.empty());
      continue;
    }
    EXPECT_EQ(result.capture->kind, *c.kind);
    EXPECT_EQ(result.capture->sheets.size(), c.sheets);
    EXPECT_EQ(result.capture->fonts.size(), c.fonts);
  }
}

// Where one character lands: left edge of its cell and its baseline, in dots.
struct Placement {
  const char* name;
  std::string bytes;
  // Dots of 1/300 inch from the top left corner of the sheet; y is the baseline, not the top of
  // the cell.
  double x, y;
};

// A fatal check leaves this function at once, so after one the remaining cases of the table go
// untested in that run.
void ExpectPlacements(const std::vector<Placement>& cases) {
  for (const Placement& c : cases) {
    SCOPED_TRACE(c.name);
    Capture capture = Read(c.bytes);
    ASSERT_EQ(capture.sheets.size(), 1u);
    // Blanks move the cursor but are not stored as characters, so a case with three blanks before
    // its X still yields exactly one.
    ASSERT_EQ(capture.sheets[0].characters.size(), 1u);
    // A tolerance rather than equality, as fractions such as 8.7 and 6.1 have no exact binary
    // form.
    EXPECT_NEAR(capture.sheets[0].characters[0].x, c.x, 1e-6);
    EXPECT_NEAR(capture.sheets[0].characters[0].y, c.y, 1e-6);
    EXPECT_EQ(capture.sheets[0].characters[0].code, 'X');
  }
}

// Rows of 1/6 inch from the top margin, the baseline 3/4 of a row down;
// columns of 1/10 inch from the printable left edge, 1/4 inch in.
TEST(CaptureReader, PlacesLaserJetTextByRowsColumnsAndLineEnds) {
  // At 300 dots per inch: 300 / 6 = 50, 300 / 10 = 30, 300 / 4 = 75 and 50 * 3 / 4 = 37.5.
  const double row = 50, column = 30, left = 75, base = 37.5;
  // Row 8.7, column 6.1 gives x = 75 + 183 = 258 and y = 435 + 37.5 = 472.5. Rows count from 0,
  // and line ends keep the fraction: two below row 5.2 make 7.2. The decipoint case adds no base:
  // 720 decipoints are one inch, 300 dots, and set the baseline itself. At 8 lines to the inch a
  // row is 37.5 dots, so the share above the baseline shrinks with it, to 28.125.
  ExpectPlacements({
      {"row 8.7, column 6.1", LaserJetSetUp + ESC "&a8.7R" ESC "&a6.1C" "X\f", left + 6.1 * column, 8.7 * row + base},
      {"combined command", LaserJetSetUp + ESC "&a8.7r6.1C" "X\f", left + 6.1 * column, 8.7 * row + base},
      {"two line ends below row 5.2, at the left margin",
       LaserJetSetUp + ESC "&a5.2R" ESC "&a30C" "\r\n\r\n" "X\f", left, 7.2 * row + base},
      {"the MFR left margin", LaserJetTop + ESC "&a6.1L" "\r\nX\f", left + 6.1 * column, row + base},
      {"after blanks", LaserJetSetUp + ESC "&a2R" ESC "&a10C" "   X\f", left + 13 * column, 2 * row + base},
      {"relative moves", LaserJetSetUp + ESC "&a10R" ESC "&a10C" ESC "&a-2R" ESC "&a+5C" "X\f",
       left + 15 * column, 8 * row + base},
      {"decipoints and dots", LaserJetSetUp + ESC "&a720V" ESC "*p150X" "X\f", left + 150, 300},
      {"the reset's top margin of half an inch", ESC "E" "X\f", left, 150 + base},
      {"8 lines to the inch", LaserJetSetUp + ESC "&l8D" ESC "&a4R" "X\f", left, 4 * 37.5 + 37.5 * 3 / 4},
      {"a carriage return after the text", LaserJetTop + "   \rX\f", left, base},
      {"a backspace", LaserJetTop + " \bX\f", left, base},
      {"a backspace at the left margin stays there", LaserJetTop + "\bX\f", left, base},
      {"a backspace at the MFR left margin stays there", LaserJetTop + ESC "&a6.1L" "\r\n\bX\f",
       left + 6.1 * column, row + base},
  });
}

// These printers have no cursor addressing in the cases here, so a position is the number of line
// ends and blanks sent before it. The byte after ESC j belongs to the command and must not move
// the text, nor must the four blanks after ESC in the QMS Kiss line end. Eighty blanks fill
// columns 0 to 79, so the X after them lands at the left of the next line.
TEST(CaptureReader, PlacesLineFeedTextByLineEndsAndBlanks) {
  const double row = 50, column = 30, left = 75, base = 37.5;
  ExpectPlacements({
      {"NEC, after 7 line ends and 40 blanks", NecSetUp + "\r\n\r\n\r\n\r\n\r\n\r\n\r\n" ESC ";" +
                                                   std::string(40, ' ') + "X\f",
       left + 40 * column, 7 * row + base},
      {"QMS Kiss text start and indent", QmsSetUp + "\r\n\r\n" ESC "j\x12" "      X\r\n\f", left + 6 * column,
       2 * row + base},
      {"ALPS text start", AlpsSetUp + ESC "j\x06" "\r\nX\f", left, row + base},
      {"QMS Kiss MFR line end", QmsSetUp + "\r\n" ESC "    " "X\f", left, row + base},
      {"carriage return alone", NecSetUp + "   \rX\r\n" ESC "]W\f", left, base},
      {"a backspace at the left margin stays there", NecSetUp + "\bX\f", left, base},
      {"past column 80 on the next line", NecSetUp + std::string(80, ' ') + "X\f", left, row + base},
  });
}

TEST(CaptureReader, EndsSheetsWhereThePrinterWould) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::size_t> characters;  // per sheet
    // False when the capture ran out before a form feed closed the last sheet.
    bool lastFinished;
  };
  // One character to a line, so the characters counted on a sheet are also its lines: 63 + 37 and
  // 66 + 34 both make the 100 sent.
  std::string mfr;
  for (int i = 0; i < 100; ++i) mfr += "M\r\n";
  const std::vector<Case> cases = {
      {"form feeds", LaserJetSetUp + "A\fBB\f\f", {1, 2, 0}, true},
      {"no form feed at the end", NecSetUp + "A\fBB", {1, 2}, false},
      {"a reset puts out a page with ink only", LaserJetSetUp + "A" + LaserJetSetUp + LaserJetSetUp + "B\f",
       {1, 1}, true},
      // Top margin 0: 63 lines of text, the last half inch stays free.
      {"LaserJet MFR of 100 lines", LaserJetTop + mfr + "\f", {63, 37}, true},
      // 66 lines to the sheet.
      {"NEC MFR of 100 lines", NecSetUp + mfr + "\f", {66, 34}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Capture capture = Read(c.bytes);
    std::vector<std::size_t> counts;
    for (const Sheet& s : capture.sheets) counts.push_back(s.characters.size());
    EXPECT_EQ(counts, c.characters);
    // The comparison above does not stop the test when it fails, and back() on an empty vector is
    // undefined.
    ASSERT_FALSE(capture.sheets.empty());
    EXPECT_EQ(capture.sheets.back().formFeed, c.lastFinished);
  }
}

// Commands the preview does not draw are skipped whole, data included, and
// counted in one warning.
TEST(CaptureReader, SkipsOtherEscapeSequencesByTheirSyntaxAndCountsThem) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;  // the sheet's one line
    std::string warning;
  };
  // The five of the first case are *t300R, *r1A, *b3W with its three data bytes XYZ, &l1h2A and
  // &k2G: a combined command counts once, and the set-up's own commands add nothing. In the
  // second, the C after the stray byte must print instead of completing &a5 as a column move. In
  // the third only the x goes with ESC, so the 1 prints.
  const std::vector<Case> cases = {
      {"PCL commands with data", LaserJetTop + "A" ESC "*t300R" ESC "*r1A" ESC "*b3W" "XYZ" ESC "&l1h2A" ESC "&k2G" "B\f",
       "AB", "5 escape sequences that the preview does not draw skipped"},
      {"a malformed command ends before its stray byte", LaserJetTop + ESC "&a5\x01" "C\f", "C", "1 escape sequence"},
      {"line-feed printers skip ESC and one byte", NecSetUp + "A" ESC "x1" "B\f", "A1B", "1 escape sequence"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Capture capture = Read(c.bytes);
    ASSERT_EQ(capture.sheets.size(), 1u);
    EXPECT_EQ(SheetLines(capture.sheets[0]), std::vector<std::string>{c.text});
    // Of the capture as a whole: the top line's ink lies in the LaserJet's unprintable band too.
    ASSERT_GE(capture.warnings.size(), 1u);
    EXPECT_EQ(capture.warnings.size() > 1, capture.kind == PrinterKind::LaserJet);
    EXPECT_EQ(capture.warnings[0].sheet, 0u);
    // A substring is enough, so a case may give just the count and the start of the wording.
    EXPECT_NE(capture.warnings[0].text.find(c.warning), std::string::npos) << capture.warnings[0].text;
  }
}

// What the LaserJet will not print as sent is told with the sheet and the
// line: every character past the right margin, blanks too, and ink within
// 1/6 inch of an edge. The line-feed printers wrap long lines and print to
// the edges.
TEST(CaptureReader, TellsTheSheetAndLineOfWhatTheLaserJetLeavesOut) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> warnings;  // as the operator reads them
  };
  const std::string twoSheets = LaserJetSetUp + ESC "&a10R" "X\f";  // sheet 1 a plain one, line 11
  const std::vector<Case> cases = {
      {"ten characters and four blanks from column 70 on the second sheet",
       twoSheets + ESC "&a10R" ESC "&a70C" "ABCDEFGHIJ    \r\n\f",
       {"sheet 2 (MFR), line 11: 4 characters beyond the right margin not printed"}},
      {"two lines too long, counted apiece",
       LaserJetSetUp + ESC "&a3R" ESC "&a75C" "ABCDEFGH\r\n" ESC "&a75C" "AB  CD\r\n\f",
       {"sheet 1 (MFR), line 4: 3 characters beyond the right margin not printed",
        "sheet 1 (MFR), line 5: 1 character beyond the right margin not printed"}},
      {"the top line and the bottom line in the band", LaserJetTop + "TOP" ESC "&a65R" "FOOT\f",
       {"sheet 1 (MFR), line 1: ink in the unprintable band at the edge of the sheet: the printer leaves it out",
        "sheet 1 (MFR), line 66: ink in the unprintable band at the edge of the sheet: the printer leaves it out"}},
      {"line 2 clears the band", LaserJetTop + "\r\nSECOND\f", {}},
      {"the first 20 lines told, the rest counted", [] {
         std::string bytes = LaserJetSetUp + ESC "&a1R";
         for (int i = 0; i < 23; ++i) bytes += ESC "&a79C" "XY\r\n";
         return bytes + "\f";
       }(),
       [] {
         // Of the 23 lines, 2 to 21 are told one by one, leaving 22, 23 and 24 for the count,
         // which is expected ahead of them.
         std::vector<std::string> told = {"on 3 more lines than those told: characters beyond the right margin not printed"};
         for (int line = 2; line <= 21; ++line) {
           told.push_back("sheet 1 (MFR), line " + std::to_string(line) + ": 1 character beyond the right margin not printed");
         }
         return told;
       }()},
      {"a line-feed printer wraps and prints at the top", NecSetUp + "TOP" + std::string(90, 'X') + "\f", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Capture capture = Read(c.bytes);
    std::vector<std::string> told;
    for (const Warning& w : capture.warnings) told.push_back(WarningText(capture, w));
    // Compares the whole list, so an extra warning or a changed order fails too.
    EXPECT_EQ(told, c.warnings);
  }
}

TEST(CaptureReader, DrawsWithADownloadedFontOnlyWhileThePrinterHoldsItAndTheSelectionAnswers) {
  struct Case {
    const char* name;
    std::string bytes;
    // Index into the capture's fonts, or -1 when no downloaded font is used.
    int font;  // of the one character
    bool warned;
  };
  // Built on the set-up without the move to row 0: the A then stands half an inch down, clear of
  // the unprintable band, and a warning can only come from the font.
  const std::string run = LaserJetSetUp + "A\f";
  // Symbol set 8 * 32 + 21 = 277 differs from the 15 that the set-up selects, so that font answers
  // only when named by its identifier; for this the run loses its last two bytes, "A\f", and gets
  // them back after the selection. The temporary font lacks the closing ESC *c5F, so the reset
  // that opens the run drops it. A font that matches but lacks the character stays selected, with
  // a warning.
  const std::vector<Case> cases = {
      {"permanent font, then the run", Download(FontFile("A")) + run, 0, false},
      {"a temporary font is gone after the reset",
       ESC "E" ESC "*c1776D" + FontFile("A") + run, -1, false},
      {"another symbol set", Download(testing::FontHeader(8 * 32 + 21) + testing::Character('A')) + run, -1, true},
      {"deleted by font control", Download(FontFile("A")) + ESC "*c0F" + run, -1, false},
      {"selected by identifier", Download(testing::FontHeader(8 * 32 + 21) + testing::Character('A')) +
           run.substr(0, run.size() - 2) + ESC "(1776X" "A\f",
       0, false},
      {"a character it lacks", Download(FontFile("B")) + run, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Capture capture = Read(c.bytes);
    ASSERT_EQ(capture.sheets.size(), 1u);
    ASSERT_FALSE(capture.sheets[0].characters.empty());
    EXPECT_EQ(capture.sheets[0].characters.back().font, c.font);
    EXPECT_EQ(!capture.warnings.empty(), c.warned) << (capture.warnings.empty() ? "" : capture.warnings[0].text);
  }
}

TEST(CaptureReader, KeepsADownloadedCharacterAsItsBitmap) {
  Capture capture = Read(Download(FontFile("H")));
  ASSERT_EQ(capture.fonts.size(), 1u);
  const SoftFont& font = capture.fonts[0];
  EXPECT_EQ(font.id, 1776);
  EXPECT_EQ(font.symbolSet, 15);
  EXPECT_EQ(font.pitchQuarterDots, 120);
  EXPECT_EQ(font.heightQuarterDots, 200);
  // Guards the dereference below; a code that was never sent, like G, stays empty.
  ASSERT_TRUE(font.glyphs['H']);
  EXPECT_FALSE(font.glyphs['G']);
  const SoftGlyph& h = *font.glyphs['H'];
  EXPECT_EQ(h.left, 3);
  EXPECT_EQ(h.top, 30);
  EXPECT_EQ(h.width, 18);
  EXPECT_EQ(h.height, 28);
  EXPECT_TRUE(h.Ink(0, 0));
  // Columns run 0 to 17 and rows 0 to 27, so this is the last dot of the block.
  EXPECT_TRUE(h.Ink(17, 27));
  // A row of 18 dots takes 3 bytes, 24 bits; column 18 is the first padding bit and must not count
  // as ink. Row 28 lies past the end of the raster.
  EXPECT_FALSE(h.Ink(18, 0));
  EXPECT_FALSE(h.Ink(0, 28));
}

TEST(SheetText, TellsFormPagesFromTheMfr) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> described;
  };
  // The fields of a form page heading at their rows and columns: marking, page number, page count
  // and date-time group. The numbers have a leading zero that the description drops: "02" and "12"
  // read "page 2 of 12".
  const std::string head = ESC "&a2.1R" ESC "&a42C" "UNCLASSIFIED" ESC "&a5.2R" ESC "&a6.1C" "02" ESC "&a9.9C" "12"
                           ESC "&a13.9C" "161200Z";
  // The MFR line carries two two-digit numbers as well, yet must not pass for a page heading. In
  // the NEC case the second form feed closes a sheet with nothing on it, told as blank.
  const std::vector<Case> cases = {
      {"LaserJet page and MFR", LaserJetSetUp + head + "\f" ESC "&a6.1L" "MFR: DRAFTED 12 10\r\n\f",
       {"page 2 of 12", "MFR"}},
      {"NEC page", NecSetUp + std::string(40, ' ') + "UNCLASSIFIED\r\n\r\n\r\n10 20   161200Z\r\n\f\f",
       {"page 10 of 20", "blank"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Capture capture = Read(c.bytes);
    std::vector<std::string> described;
    for (const Sheet& s : capture.sheets) described.push_back(DescribeSheet(s));
    EXPECT_EQ(described, c.described);
  }
}

// Bad input of every kind gives a result, never a crash or a hang, and the
// reader's limits hold.
TEST(CaptureReader, AnyBytesGiveAResultWithinTheLimits) {
  const std::string good = Download(FontFile("ABC")) + LaserJetSetUp + ESC "&a8.7R" ESC "&a6.1C" "ABC\r\n\f";
  // Cuts a sound capture at each length from nothing to whole, so the end falls inside set-up,
  // font header, raster and escape sequences in turn. The result is not looked at; coming back is
  // the test.
  for (std::size_t n = 0; n <= good.size(); ++n) ReadCapture(good.substr(0, n));

  // A fixed seed, and an engine whose sequence the standard lays down, so a failing round comes
  // back on the next run. All rounds draw from the one engine: an added draw changes the bytes of
  // those after it.
  std::mt19937 random(14);
  const std::vector<std::string> starts = {LaserJetSetUp, QmsSetUp, AlpsSetUp, NecSetUp, ""};
  // ESC stands in it three times to make escape sequences more frequent; the rest are characters
  // that commands are built from, so many get past their first byte.
  const std::string alphabet = "\x1b\x1b\x1b&*()slapcDEFWRCHVXY0123456789.+-\r\n\f\t\b A";
  for (int round = 0; round < 400; ++round) {
    std::string bytes = starts[round % starts.size()];
    std::size_t length = random() % 2000;
    for (std::size_t i = 0; i < length; ++i) {
      // Odd rounds take arbitrary bytes, even ones the alphabet. With five starts, an odd number,
      // each start meets both kinds, 40 rounds apiece.
      bytes += round % 2 ? static_cast<char>(random()) : alphabet[random() % alphabet.size()];
    }
    ReadResult result = ReadCapture(bytes);
    // Refusal is a proper result here, above all for the empty start.
    if (!result.capture) continue;
    EXPECT_LE(result.capture->sheets.size(), MaxSheets);
    for (const Sheet& s : result.capture->sheets) {
      for (const PlacedCharacter& c : s.characters) {
        // Whatever moves the bytes ask for, a stored character must lie on the sheet, its edges
        // included.
        ASSERT_GE(c.x, 0);
        ASSERT_LE(c.x, SheetWidth);
        ASSERT_GE(c.y, 0);
        ASSERT_LE(c.y, SheetHeight);
      }
    }
  }

  // Width and height are both EA 60, 234 * 256 + 96 = 60000. A raster of that size would take 7500
  // * 60000 = 450,000,000 bytes, but only the 16 bytes of the descriptor are sent.
  const char hugeDescriptor[] = "\x04\x00\x0e\x01\x00\x00\x00\x00\x00\x00\xea\x60\xea\x60\x00\x78";
  // The length is given because the descriptor contains zero bytes, at which a plain conversion
  // would stop; the 1 taken off is the literal's own terminator.
  const std::string HugeCharacter = "\x1b*c65E\x1b(s16W" + std::string(hugeDescriptor, sizeof hugeDescriptor - 1);
  struct Huge {
    const char* name;
    std::string bytes;
  };
  // Each case asks for more than can be had: data past the end of the bytes, a margin of 99 lines
  // on a sheet of 66, a number beyond the range of a double.
  for (const Huge& h : {Huge{"data longer than the capture", LaserJetSetUp + ESC "(s99999999999999W" "AB"},
                        Huge{"a character of 60000 x 60000 dots", Download(testing::FontHeader() + HugeCharacter)},
                        Huge{"a top margin below the sheet, then a text length", LaserJetSetUp + ESC "&l99e5F" "X\r\nX\f"},
                        Huge{"form feeds without end", LaserJetSetUp + std::string(100000, '\f')},
                        Huge{"a number of a thousand digits", LaserJetSetUp + ESC "&a" + std::string(1000, '9') + "R" "X\f"}}) {
    SCOPED_TRACE(h.name);
    ReadResult result = ReadCapture(h.bytes);
    // Unlike the random rounds, these begin with sound LaserJet bytes, so a capture must come back
    // despite what follows.
    ASSERT_TRUE(result.capture);
    EXPECT_LE(result.capture->sheets.size(), MaxSheets);
  }
}

}  // namespace
}  // namespace formix::sheets
