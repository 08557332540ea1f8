/*
 * Checks the LaserJet profile byte for byte: the tests print into the fixture's sink and compare
 * the text collected in printed with a stream put together by hand. Rows and columns are sent as
 * cursor commands with one decimal, and the helpers wrap those commands around the text of the
 * form. Whole pages go through BeginRun and then PrintPage, because the set-up bytes come first in
 * the expected stream. The MFR tests call PrintMfrLines alone and so expect no set-up.
 */
#include "printing/laserjet/laserjet_profile.h"

#include <functional>

#include "printing_fixture.h"

namespace formix::testing {
namespace {

const LaserJetProfile laserJet;

const std::string PrinterSetUp = ESC "E" ESC "&l0O" ESC "(0O" ESC "(s0p10h12v0s0b0T" ESC "&l6D" ESC "&l0E";

// The header line at the default columns, up to the classification letters.
std::string HeaderLine(const std::string& page, const std::string& count, const std::string& letters) {
  // The columns are fixed distances from the left column 6.1: the page count stands at 6.1 + 3.8 =
  // 9.9 and the letters at 6.1 + 33.8 = 39.9. With a left column of 5.0 the same distances give
  // 8.8 and 38.8, as the page case with changed positions spells out.
  return ESC "&a5.2R" ESC "&a6.1C" + page + ESC "&a9.9C" + count + ESC "&a13.9C" "161200Z" ESC "&a22.9C" "JAN"
         ESC "&a27.9C" "91" ESC "&a31.9C" "PP" ESC "&a35.9C" "RR" ESC "&a39.9C" + letters;
}
// Expected on page 1 but not on later pages, directly behind the letters and ahead of the line
// ends that close the header line.
const std::string FirstPageHeaderItems = ESC "&a52.6C" "AT" ESC "&a56.6C" "ZYUW";

std::string TextLines(int first, int last, const std::string& column = "6.1") {
  std::string out;
  // Each line gets its own column command, since the carriage return before it has moved the
  // cursor back. The second CRLF leaves an empty row, so the text is double spaced.
  for (int i = first; i <= last; ++i) out += ESC "&a" + column + "C" + MessageLine(i) + CRLF + CRLF;
  return out;
}

// Page 1 of a one-page classified message with 3 lines: CLASSIFIED BY after
// a carriage return on the row of the second signature line.
std::string ClassifiedFirstPage(const std::string& letters, const std::string& signature2) {
  // A classified page has no marking at top or bottom, yet the row command for the top marking is
  // still expected: 2.1R is followed at once by the 5.2R of the header line.
  return ESC "&a2.1R" + HeaderLine("01", "01", letters) + FirstPageHeaderItems + CRLF + CRLF +
         ESC "&a7.2R" ESC "&a6.1C" "NO" ESC "&a8.7R" + TextLines(1, 3) +
         ESC "&a54.0R" ESC "&a6.1C" "JOHN A. DOE, COL, USA\r\n" ESC "&a6.1C" + signature2 + "\r" + Blanks(40) +
         "CLASSIFIED BY DIR OPS\r\n" + Blanks(40) + "DECLASSIFY ON OADR\r\n" "\f";
}

// One page printed alone after the set-up: page `number` of `count`,
// carrying message lines first to last.
struct PageCase {
  const char* name;
  const char* classification;
  int number, count, first, last;
  std::string page;  // what follows the set-up bytes
  // Left empty, it means the default header and positions; the loop tests it before the call.
  std::function<void(MessageHeader&, FormPositions&)> change = nullptr;
};

using LaserJetPage = PrintingTest;

TEST_F(LaserJetPage, EveryItemAtItsPosition) {
  const std::vector<PageCase> cases = {
      {"page 1 of 3, unclassified, 20 lines", "UNCLASSIFIED", 1, 3, 1, 20,
       ESC "&a2.1R" ESC "&a42C" "UNCLASSIFIED"
       ESC "&a5.2R" ESC "&a6.1C" "01" ESC "&a9.9C" "03" ESC "&a13.9C" "161200Z" ESC "&a22.9C" "JAN"
       ESC "&a27.9C" "91" ESC "&a31.9C" "PP" ESC "&a35.9C" "RR" ESC "&a39.9C" "UUUU"
       ESC "&a52.6C" "AT" ESC "&a56.6C" "ZYUW" "\r\n\r\n"
       ESC "&a7.2R" ESC "&a6.1C" "NO"
       ESC "&a8.7R" + TextLines(1, 20) +
       ESC "&a54.0R" ESC "&a6.1C" "JOHN A. DOE, COL, USA\r\n" ESC "&a6.1C" "CHIEF, PLANS DIVISION\r\n"
       ESC "&a59.4R" ESC "&a42C" "UNCLASSIFIED\r\n" "\f"},
      {"page 3 of 3, unclassified, 3 lines", "UNCLASSIFIED", 3, 3, 41, 43,
       ESC "&a2.1R" ESC "&a42C" "UNCLASSIFIED" + HeaderLine("03", "03", "UUUU") + CRLF + CRLF +
       ESC "&a8.7R" + TextLines(41, 43) +
       ESC "&a59.4R" ESC "&a42C" "UNCLASSIFIED\r\n" "\f"},
      {"for official use only, 1 line, an old CLASSIFIED BY left unprinted", "FOR OFFICIAL USE ONLY", 1, 1, 1, 1,
       ESC "&a2.1R" ESC "&a42C" "FOR OFFICIAL USE ONLY" + HeaderLine("01", "01", "FFFF") + FirstPageHeaderItems +
       CRLF + CRLF + ESC "&a7.2R" ESC "&a6.1C" "NO" ESC "&a8.7R" + TextLines(1, 1) +
       ESC "&a54.0R" ESC "&a6.1C" "JOHN A. DOE, COL, USA\r\n" ESC "&a6.1C" "CHIEF, PLANS DIVISION\r\n"
       ESC "&a59.4R" ESC "&a42C" "FOR OFFICIAL USE ONLY\r\n" "\f"},
      {"confidential, later page with 1 line", "CONFIDENTIAL", 2, 2, 21, 21,
       ESC "&a2.1R" + HeaderLine("02", "02", "CCCC") + CRLF + CRLF + ESC "&a8.7R" + TextLines(21, 21) + "\f"},
      {"secret, page 1 with 3 lines", "SECRET", 1, 1, 1, 3, ClassifiedFirstPage("SSSS", "CHIEF, PLANS DIVISION")},
      {"top secret with a full-length second signature line", "TOP SECRET", 1, 1, 1, 3,
       ClassifiedFirstPage("TTTT", "COMMANDER, JOINT COMMUNICATIONS CTR"),
       [](MessageHeader& h, FormPositions&) { h.SignatureLine2 = FullSignature2; }},
      {"positions 5 2 5 7 8.5 53 60", "UNCLASSIFIED", 1, 1, 1, 1,
       ESC "&a2.0R" ESC "&a42C" "UNCLASSIFIED"
       ESC "&a5.0R" ESC "&a5.0C" "01" ESC "&a8.8C" "01" ESC "&a12.8C" "161200Z" ESC "&a21.8C" "JAN"
       ESC "&a26.8C" "91" ESC "&a30.8C" "PP" ESC "&a34.8C" "RR" ESC "&a38.8C" "UUUU"
       ESC "&a51.5C" "AT" ESC "&a55.5C" "ZYUW" "\r\n\r\n"
       ESC "&a7.0R" ESC "&a5.0C" "NO"
       ESC "&a8.5R" ESC "&a5.0C" "MESSAGE LINE 1\r\n\r\n"
       ESC "&a53.0R" ESC "&a5.0C" "JOHN A. DOE, COL, USA\r\n" ESC "&a5.0C" "CHIEF, PLANS DIVISION\r\n"
       ESC "&a60.0R" ESC "&a42C" "UNCLASSIFIED\r\n" "\f",
       [](MessageHeader&, FormPositions& at) { at = ChangedPositions; }},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The sink adds to what is there, so without this the page of the case before would stand in
    // front.
    printed.clear();
    MessageHeader header = TestHeader(c.count, c.classification);
    FormPositions positions;
    if (c.change) c.change(header, positions);
    const std::vector<formix::MessageLine> lines = TestLines(c.first, c.last);
    laserJet.BeginRun(sink);
    laserJet.PrintPage({header, positions, c.number, c.count, lines}, sink);
    EXPECT_EQ(printed, PrinterSetUp + c.page);
  }
}

TEST_F(LaserJetPage, MfrSectionAtTheLeftColumnWithLinesSentWhole) {
  const std::string longLine(132, 'M');
  const std::vector<MfrLine> mfr = {"MFR: DRAFTED BY MAJ SMITH", MfrLine(longLine)};
  laserJet.PrintMfrLines(mfr, FormPositions{}, sink);
  // The left column is sent once, before the first line, and one form feed closes the section. The
  // 132 characters stay in one piece, with no line end put in.
  EXPECT_EQ(printed, ESC "&a6.1L" "MFR: DRAFTED BY MAJ SMITH\r\n" + longLine + "\r\n\f");
}

TEST_F(LaserJetPage, PositionsAreWrittenWithOneDecimalRounded) {
  struct Case {
    double leftColumn;
    const char* written;
  };
  // Halves round away from zero: 12.25 gives 12.3 and -1.25 gives -1.3, where rounding exact
  // halves to even would give 12.2 and -1.2. A value that rounds to zero loses its minus sign, as
  // -0.04 does.
  for (const Case& c : {Case{54, "54.0"}, Case{6.1 + 3.8, "9.9"}, Case{6.15, "6.2"}, Case{12.25, "12.3"},
                        Case{0.04, "0.0"}, Case{-0.04, "0.0"}, Case{-1.25, "-1.3"}, Case{1000, "1000.0"}}) {
    SCOPED_TRACE(c.written);
    printed.clear();
    FormPositions positions;
    positions.LeftColumn = c.leftColumn;
    // With no MFR lines the stream is just the column command and the form feed, which leaves the
    // number as the one thing that varies.
    laserJet.PrintMfrLines({}, positions, sink);
    EXPECT_EQ(printed, ESC "&a" + std::string(c.written) + "L\f");
  }
}

}  // namespace
}  // namespace formix::testing
