/*
 * Runs the QMS, ALPS and NEC profiles through one shared table of pages. These printers place the
 * items by counting, blanks to reach a column and line ends to reach a line, so one line end too
 * many or too few shifts what follows it on the page. The codes in which the three differ are held
 * in Printer, and each case builds its expected stream from them. As BeginRun sends the set-up
 * bytes, it has to come before PrintPage.
 */
#include <functional>
#include <vector>

#include "printing/alps/alps_profile.h"
#include "printing/nec/nec_profile.h"
#include "printing/qms/qms_profile.h"
#include "printing_fixture.h"

namespace formix::testing {
namespace {

const QmsKissProfile qms;
const AlpsProfile alps;
const NecProfile nec;

// What tells the three printers apart.
struct Printer {
  // A reference to the base class lets one loop drive the three profiles; the objects have to
  // outlive the table.
  const PrinterProfile& profile;
  const char* name;
  std::string setUp;
  // Sent once per page, straight before the first message line.
  std::string textStart;
  std::string indent;
  // Follows the line end of each MFR line, the last one included, so it also stands before the
  // closing form feed.
  std::string afterMfrLine;
};

const std::vector<Printer> Printers = {
    {qms, "QMS Kiss", ESC "A\x0c" ESC "P" ESC "[512;0;s", ESC "j\x12", "      ", ESC "    "},
    {alps, "ALPS", ESC "@" ESC "2" ESC "P" ESC "x1" ESC "k1", ESC "j\x06", "", ""},
    {nec, "NEC", ESC "]L" ESC "]W", ESC ";", "", ""},
};

std::string TextLines(const Printer& p, int first, int last) {
  std::string out = p.textStart;
  for (int i = first; i <= last; ++i) out += p.indent + MessageLine(i) + CRLF + CRLF;
  return out;
}

// One page printed alone after the set-up: page `number` of `count`,
// carrying message lines first to last.
struct PageCase {
  const char* name;
  const char* classification;
  int number, count, first, last;
  // A function and not a string, because the expected text contains codes of the printer being
  // tested.
  std::function<std::string(const Printer&)> page;  // what follows the set-up bytes
  std::function<void(MessageHeader&, FormPositions&)> change = nullptr;
};

using LineFeedPage = PrintingTest;

TEST_F(LineFeedPage, EveryItemOnItsLineAndColumn) {
  // Text on lines 8, 10 and 12, empty lines up to 52, the signature on 53 and 54, the marking on 58.
  const auto unclassifiedThreeLines = [](const Printer& p) {
    return Blanks(40) + "UNCLASSIFIED" + LineEnds(3) + "01 01   161200Z  JAN  91  PP  RR  UUUU         AT  ZYUW" +
           LineEnds(2) + " NO" + LineEnds(2) + TextLines(p, 1, 3) + LineEnds(39) + "JOHN A. DOE, COL, USA\r\n" +
           "CHIEF, PLANS DIVISION\r\n" + LineEnds(3) + Blanks(38) + "UNCLASSIFIED\r\n\f";
  };
  const std::vector<PageCase> cases = {
      {"unclassified page 1 with 3 lines", "UNCLASSIFIED", 1, 1, 1, 3, unclassifiedThreeLines},
      {"the LaserJet positions change nothing here", "UNCLASSIFIED", 1, 1, 1, 3, unclassifiedThreeLines,
       [](MessageHeader&, FormPositions& at) { at = ChangedPositions; }},
      {"page 1 of 3 with 20 lines", "UNCLASSIFIED", 1, 3, 1, 20,
       [](const Printer& p) {
         return Blanks(40) + "UNCLASSIFIED" + LineEnds(3) + "01 03   161200Z  JAN  91  PP  RR  UUUU         AT  ZYUW" +
                LineEnds(2) + " NO" + LineEnds(2) + TextLines(p, 1, 20) + LineEnds(5) + "JOHN A. DOE, COL, USA\r\n" +
                "CHIEF, PLANS DIVISION\r\n" + LineEnds(3) + Blanks(38) + "UNCLASSIFIED\r\n\f";
       }},
      {"for official use only with 1 line, an old CLASSIFIED BY left unprinted", "FOR OFFICIAL USE ONLY", 1, 1, 1, 1,
       [](const Printer& p) {
         return Blanks(40) + "FOR OFFICIAL USE ONLY" + LineEnds(3) +
                "01 01   161200Z  JAN  91  PP  RR  FFFF         AT  ZYUW" + LineEnds(2) + " NO" + LineEnds(2) +
                TextLines(p, 1, 1) + LineEnds(43) + "JOHN A. DOE, COL, USA\r\n" + "CHIEF, PLANS DIVISION\r\n" +
                LineEnds(3) + Blanks(38) + "FOR OFFICIAL USE ONLY\r\n\f";
       }},
      {"confidential later page with 1 line", "CONFIDENTIAL", 2, 2, 21, 21,
       [](const Printer& p) {
         return LineEnds(3) + "02 02   161200Z  JAN  91  PP  RR  CCCC" + LineEnds(4) + TextLines(p, 21, 21) + "\f";
       }},
      {"secret page 2 of 3 with 20 lines", "SECRET", 2, 3, 21, 40,
       [](const Printer& p) {
         return LineEnds(3) + "02 03   161200Z  JAN  91  PP  RR  SSSS" + LineEnds(4) + TextLines(p, 21, 40) + "\f";
       }},
      {"secret page 7 of 9: numbers below 10 with a nought in front", "SECRET", 7, 9, 121, 140,
       [](const Printer& p) {
         return LineEnds(3) + "07 09   161200Z  JAN  91  PP  RR  SSSS" + LineEnds(4) + TextLines(p, 121, 140) + "\f";
       }},
      {"confidential page 12 of 20: two-digit numbers of 10 and more", "CONFIDENTIAL", 12, 20, 221, 240,
       [](const Printer& p) {
         return LineEnds(3) + "12 20   161200Z  JAN  91  PP  RR  CCCC" + LineEnds(4) + TextLines(p, 221, 240) + "\f";
       }},
      {"top secret page 1 with a full-length second signature line", "TOP SECRET", 1, 1, 1, 3,
       [](const Printer& p) {
         // The second signature line has 35 characters, so the 40 blanks after the carriage return
         // lead past its end and CLASSIFIED BY starts clear of it on the same line.
         return LineEnds(3) + "01 01   161200Z  JAN  91  PP  RR  TTTT         AT  ZYUW" + LineEnds(2) + " NO" +
                LineEnds(2) + TextLines(p, 1, 3) + LineEnds(39) + "JOHN A. DOE, COL, USA\r\n" +
                "COMMANDER, JOINT COMMUNICATIONS CTR" + "\r" + Blanks(40) + "CLASSIFIED BY DIR OPS\r\n" + Blanks(40) +
                "DECLASSIFY ON OADR\r\n\f";
       },
       [](MessageHeader& h, FormPositions&) { h.SignatureLine2 = FullSignature2; }},
  };
  for (const Printer& p : Printers) {
    for (const PageCase& c : cases) {
      SCOPED_TRACE(std::string(p.name) + ": " + c.name);
      printed.clear();
      // Header and positions are made anew for each case, so that a change made by one case does
      // not reach the next.
      MessageHeader header = TestHeader(c.count, c.classification);
      FormPositions positions;
      if (c.change) c.change(header, positions);
      const std::vector<formix::MessageLine> lines = TestLines(c.first, c.last);
      p.profile.BeginRun(sink);
      p.profile.PrintPage({header, positions, c.number, c.count, lines}, sink);
      EXPECT_EQ(printed, p.setUp + c.page(p));
    }
  }
}

TEST_F(LineFeedPage, MfrLinesSentWholeEachWithItsLineEnd) {
  const std::string longLine(132, 'M');
  std::vector<MfrLine> mfr;
  for (int i = 1; i <= 100; ++i) mfr.emplace_back(i == 50 ? longLine : "MFR LINE " + std::to_string(i));
  for (const Printer& p : Printers) {
    SCOPED_TRACE(p.name);
    printed.clear();
    p.profile.PrintMfrLines(mfr, FormPositions{}, sink);
    std::string expected;
    for (int i = 1; i <= 100; ++i) expected += (i == 50 ? longLine : "MFR LINE " + std::to_string(i)) + CRLF + p.afterMfrLine;
    // A hundred lines give a single form feed, at the end: the profile does not break the section
    // into pages itself.
    EXPECT_EQ(printed, expected + "\f");
  }
}

}  // namespace
}  // namespace formix::testing
