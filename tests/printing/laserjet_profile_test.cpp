#include "printing/laserjet/laserjet_profile.h"

#include <functional>

#include "printing/form_printing.h"
#include "printing_fixture.h"

namespace formix::testing {
namespace {

const LaserJetProfile laserJet;

const std::string PrinterSetUp = ESC "E" ESC "&l0O" ESC "(0O" ESC "(s0p10h12v0s0b0T" ESC "&l6D" ESC "&l0E";

// The header line at the default columns, up to the classification letters.
std::string HeaderLine(const std::string& page, const std::string& count, const std::string& letters) {
  return ESC "&a5.2R" ESC "&a6.1C" + page + ESC "&a9.9C" + count + ESC "&a13.9C" "161200Z" ESC "&a22.9C" "JAN"
         ESC "&a27.9C" "91" ESC "&a31.9C" "PP" ESC "&a35.9C" "RR" ESC "&a39.9C" + letters;
}
const std::string FirstPageHeaderItems = ESC "&a52.6C" "AT" ESC "&a56.6C" "ZYUW";

std::string TextLines(int first, int last, const std::string& column = "6.1") {
  std::string out;
  for (int i = first; i <= last; ++i) out += ESC "&a" + column + "C" + MessageLine(i) + CRLF + CRLF;
  return out;
}

// Page 1 of a one-page classified message with 3 lines: CLASSIFIED BY after
// a carriage return on the row of the second signature line.
std::string ClassifiedFirstPage(const std::string& letters, const std::string& signature2) {
  return ESC "&a2.1R" + HeaderLine("01", "01", letters) + FirstPageHeaderItems + CRLF + CRLF +
         ESC "&a7.2R" ESC "&a6.1C" "NO" ESC "&a8.7R" + TextLines(1, 3) +
         ESC "&a54.0R" ESC "&a6.1C" "JOHN A. DOE, COL, USA\r\n" ESC "&a6.1C" + signature2 + "\r" + Blanks(40) +
         "CLASSIFIED BY DIR OPS\r\n" + Blanks(40) + "DECLASSIFY ON OADR\r\n" "\f";
}

struct PageCase {
  const char* name;
  std::function<void()> arrange;
  std::string page;  // what follows the set-up bytes
};

using LaserJetPage = PrintingTest;

TEST_F(LaserJetPage, EveryItemAtItsPosition) {
  const std::vector<PageCase> cases = {
      {"page 1 of 3, unclassified, 20 lines",
       [] {
         Message(45, "UNCLASSIFIED");
         OnlyPage(1);
       },
       ESC "&a2.1R" ESC "&a42C" "UNCLASSIFIED"
       ESC "&a5.2R" ESC "&a6.1C" "01" ESC "&a9.9C" "03" ESC "&a13.9C" "161200Z" ESC "&a22.9C" "JAN"
       ESC "&a27.9C" "91" ESC "&a31.9C" "PP" ESC "&a35.9C" "RR" ESC "&a39.9C" "UUUU"
       ESC "&a52.6C" "AT" ESC "&a56.6C" "ZYUW" "\r\n\r\n"
       ESC "&a7.2R" ESC "&a6.1C" "NO"
       ESC "&a8.7R" + TextLines(1, 20) +
       ESC "&a54.0R" ESC "&a6.1C" "JOHN A. DOE, COL, USA\r\n" ESC "&a6.1C" "CHIEF, PLANS DIVISION\r\n"
       ESC "&a59.4R" ESC "&a42C" "UNCLASSIFIED\r\n" "\f"},
      {"page 3 of 3, unclassified, 3 lines",
       [] {
         Message(43, "UNCLASSIFIED");
         OnlyPage(3);
       },
       ESC "&a2.1R" ESC "&a42C" "UNCLASSIFIED" + HeaderLine("03", "03", "UUUU") + CRLF + CRLF +
       ESC "&a8.7R" + TextLines(41, 43) +
       ESC "&a59.4R" ESC "&a42C" "UNCLASSIFIED\r\n" "\f"},
      {"for official use only, 1 line, an old CLASSIFIED BY left unprinted",
       [] { Message(1, "FOR OFFICIAL USE ONLY"); },
       ESC "&a2.1R" ESC "&a42C" "FOR OFFICIAL USE ONLY" + HeaderLine("01", "01", "FFFF") + FirstPageHeaderItems +
       CRLF + CRLF + ESC "&a7.2R" ESC "&a6.1C" "NO" ESC "&a8.7R" + TextLines(1, 1) +
       ESC "&a54.0R" ESC "&a6.1C" "JOHN A. DOE, COL, USA\r\n" ESC "&a6.1C" "CHIEF, PLANS DIVISION\r\n"
       ESC "&a59.4R" ESC "&a42C" "FOR OFFICIAL USE ONLY\r\n" "\f"},
      {"confidential, later page with 1 line",
       [] {
         Message(21, "CONFIDENTIAL");
         OnlyPage(2);
       },
       ESC "&a2.1R" + HeaderLine("02", "02", "CCCC") + CRLF + CRLF + ESC "&a8.7R" + TextLines(21, 21) + "\f"},
      {"secret, page 1 with 3 lines",
       [] { Message(3, "SECRET"); },
       ClassifiedFirstPage("SSSS", "CHIEF, PLANS DIVISION")},
      {"top secret with a full-length second signature line",
       [] {
         Message(3, "TOP SECRET");
         TheRun.MessageHeader.SignatureLine2 = FullSignature2;
       },
       ClassifiedFirstPage("TTTT", "COMMANDER, JOINT COMMUNICATIONS CTR")},
      {"positions 5 2 5 7 8.5 53 60",
       [] {
         Message(1, "UNCLASSIFIED");
         ChangedPositions();
       },
       ESC "&a2.0R" ESC "&a42C" "UNCLASSIFIED"
       ESC "&a5.0R" ESC "&a5.0C" "01" ESC "&a8.8C" "01" ESC "&a12.8C" "161200Z" ESC "&a21.8C" "JAN"
       ESC "&a26.8C" "91" ESC "&a30.8C" "PP" ESC "&a34.8C" "RR" ESC "&a38.8C" "UUUU"
       ESC "&a51.5C" "AT" ESC "&a55.5C" "ZYUW" "\r\n\r\n"
       ESC "&a7.0R" ESC "&a5.0C" "NO"
       ESC "&a8.5R" ESC "&a5.0C" "MESSAGE LINE 1\r\n\r\n"
       ESC "&a53.0R" ESC "&a5.0C" "JOHN A. DOE, COL, USA\r\n" ESC "&a5.0C" "CHIEF, PLANS DIVISION\r\n"
       ESC "&a60.0R" ESC "&a42C" "UNCLASSIFIED\r\n" "\f"},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRunState();
    printed.clear();
    TheRun.Printer = &laserJet;
    c.arrange();
    PrintPages();
    EXPECT_EQ(printed, PrinterSetUp + c.page);
  }
}

TEST_F(LaserJetPage, MfrSectionAtTheLeftColumnWithLinesSentWhole) {
  TheRun.Printer = &laserJet;
  const std::string longLine(132, 'M');
  TheRun.MfrLineCount = 2;
  TheRun.MfrText[1] = "MFR: DRAFTED BY MAJ SMITH";
  TheRun.MfrText[2] = longLine;
  laserJet.PrintMfrLines();
  EXPECT_EQ(printed, ESC "&a6.1L" "MFR: DRAFTED BY MAJ SMITH\r\n" + longLine + "\r\n\f");
}

TEST_F(LaserJetPage, PositionsAreWrittenWithOneDecimalRounded) {
  struct Case {
    double leftColumn;
    const char* written;
  };
  for (const Case& c : {Case{54, "54.0"}, Case{6.1 + 3.8, "9.9"}, Case{6.15, "6.2"}, Case{12.25, "12.3"},
                        Case{0.04, "0.0"}, Case{-0.04, "0.0"}, Case{-1.25, "-1.3"}, Case{1000, "1000.0"}}) {
    SCOPED_TRACE(c.written);
    printed.clear();
    TheRun.FormPositions.LeftColumn = c.leftColumn;
    laserJet.PrintMfrLines();
    EXPECT_EQ(printed, ESC "&a" + std::string(c.written) + "L\f");
  }
}

}  // namespace
}  // namespace formix::testing
