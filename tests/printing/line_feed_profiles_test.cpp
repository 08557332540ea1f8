#include <functional>
#include <vector>

#include "printing/alps/alps_profile.h"
#include "printing/form_printing.h"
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
  const PrinterProfile& profile;
  const char* name;
  std::string setUp;
  std::string textStart;
  std::string indent;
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

struct PageCase {
  const char* name;
  std::function<void()> arrange;
  std::function<std::string(const Printer&)> page;  // what follows the set-up bytes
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
      {"unclassified page 1 with 3 lines", [] { Message(3, "UNCLASSIFIED"); }, unclassifiedThreeLines},
      {"the LaserJet positions change nothing here",
       [] {
         Message(3, "UNCLASSIFIED");
         ChangedPositions();
       },
       unclassifiedThreeLines},
      {"page 1 of 3 with 20 lines",
       [] {
         Message(45, "UNCLASSIFIED");
         OnlyPage(1);
       },
       [](const Printer& p) {
         return Blanks(40) + "UNCLASSIFIED" + LineEnds(3) + "01 03   161200Z  JAN  91  PP  RR  UUUU         AT  ZYUW" +
                LineEnds(2) + " NO" + LineEnds(2) + TextLines(p, 1, 20) + LineEnds(5) + "JOHN A. DOE, COL, USA\r\n" +
                "CHIEF, PLANS DIVISION\r\n" + LineEnds(3) + Blanks(38) + "UNCLASSIFIED\r\n\f";
       }},
      {"for official use only with 1 line, an old CLASSIFIED BY left unprinted",
       [] { Message(1, "FOR OFFICIAL USE ONLY"); },
       [](const Printer& p) {
         return Blanks(40) + "FOR OFFICIAL USE ONLY" + LineEnds(3) +
                "01 01   161200Z  JAN  91  PP  RR  FFFF         AT  ZYUW" + LineEnds(2) + " NO" + LineEnds(2) +
                TextLines(p, 1, 1) + LineEnds(43) + "JOHN A. DOE, COL, USA\r\n" + "CHIEF, PLANS DIVISION\r\n" +
                LineEnds(3) + Blanks(38) + "FOR OFFICIAL USE ONLY\r\n\f";
       }},
      {"confidential later page with 1 line",
       [] {
         Message(21, "CONFIDENTIAL");
         OnlyPage(2);
       },
       [](const Printer& p) {
         return LineEnds(3) + "02 02   161200Z  JAN  91  PP  RR  CCCC" + LineEnds(4) + TextLines(p, 21, 21) + "\f";
       }},
      {"secret page 2 of 3 with 20 lines",
       [] {
         Message(45, "SECRET");
         OnlyPage(2);
       },
       [](const Printer& p) {
         return LineEnds(3) + "02 03   161200Z  JAN  91  PP  RR  SSSS" + LineEnds(4) + TextLines(p, 21, 40) + "\f";
       }},
      {"confidential page 12 of 20: two-digit numbers of 10 and more",
       [] {
         Message(400, "CONFIDENTIAL");
         OnlyPage(12);
       },
       [](const Printer& p) {
         return LineEnds(3) + "12 20   161200Z  JAN  91  PP  RR  CCCC" + LineEnds(4) + TextLines(p, 221, 240) + "\f";
       }},
      {"top secret page 1 with a full-length second signature line",
       [] {
         Message(3, "TOP SECRET");
         TheRun.MessageHeader.SignatureLine2 = FullSignature2;
       },
       [](const Printer& p) {
         return LineEnds(3) + "01 01   161200Z  JAN  91  PP  RR  TTTT         AT  ZYUW" + LineEnds(2) + " NO" +
                LineEnds(2) + TextLines(p, 1, 3) + LineEnds(39) + "JOHN A. DOE, COL, USA\r\n" +
                "COMMANDER, JOINT COMMUNICATIONS CTR" + "\r" + Blanks(40) + "CLASSIFIED BY DIR OPS\r\n" + Blanks(40) +
                "DECLASSIFY ON OADR\r\n\f";
       }},
  };
  for (const Printer& p : Printers) {
    for (const PageCase& c : cases) {
      SCOPED_TRACE(std::string(p.name) + ": " + c.name);
      ResetRunState();
      printed.clear();
      TheRun.Printer = &p.profile;
      c.arrange();
      PrintPages();
      EXPECT_EQ(printed, p.setUp + c.page(p));
    }
  }
}

TEST_F(LineFeedPage, MfrLinesSentWholeEachWithItsLineEnd) {
  const std::string longLine(132, 'M');
  TheRun.MfrLineCount = 100;
  for (int i = 1; i <= 100; ++i) TheRun.MfrText[i] = "MFR LINE " + std::to_string(i);
  TheRun.MfrText[50] = longLine;
  for (const Printer& p : Printers) {
    SCOPED_TRACE(p.name);
    printed.clear();
    p.profile.PrintMfrLines();
    std::string expected;
    for (int i = 1; i <= 100; ++i) expected += (i == 50 ? longLine : "MFR LINE " + std::to_string(i)) + CRLF + p.afterMfrLine;
    EXPECT_EQ(printed, expected + "\f");
  }
}

}  // namespace
}  // namespace formix::testing
