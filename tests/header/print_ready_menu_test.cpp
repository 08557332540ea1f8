/*
 * Checks the summary of a print job and the menu printed below it: which rows appear, which
 * colours they have and what the keys lead to. Tests fill a message and a header, draw the
 * summary, queue keys and then run the menu, which in these tests asks again until a key starts
 * printing, re-enters the header or ends the program. Outcomes are read from the returned choice,
 * the exit code and the rows left on the screen. The order matters, as the expected menu positions
 * count on a summary standing above.
 */
#include "header/print_ready_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor.h"
#include "header/header_test_support.h"
#include "base/message_form.h"
#include "support/scripted_console.h"

namespace formix {
namespace {

using platform::Attribute;
using testing::ScriptedConsole;

// PageCount is fixed at 3, which fits the 45 lines the callers put into the body. CLASSIFIED BY
// and DECLASSIFY ON are filled even for an unclassified message, so that a summary without them is
// seen to leave them out because of the classification and not because they are empty.
void SetHeader(MessageHeader& h, const char* classification, const char* dayTimeGroup, int start, int stop) {
  h.PageCount = 3;
  h.StartPage = static_cast<std::int16_t>(start);
  h.StopPage = static_cast<std::int16_t>(stop);
  h.Classification = classification;
  h.ClassifiedBy = "COL J. SMITH";
  h.DeclassifyOn = "OADR";
  h.ActionPrecedence = "PP";
  h.InfoPrecedence = "RR";
  h.DayTimeGroup = dayTimeGroup;
  h.SignatureLine1 = "MAJ A. BAKER";
  h.SignatureLine2 = "CHIEF, OPS";
  h.DateMonth = "MAR";
  h.DateYear = "91";
}

std::vector<std::string> Rows(const ScriptedConsole& console, int count) {
  std::vector<std::string> rows;
  for (int row = 1; row <= count; ++row) rows.push_back(console.TrimmedRow(row));
  return rows;
}

// One summary, expected from the top of the screen. The length of `rows` decides how many rows are
// compared, so an empty string at the end checks that nothing follows the last line.
struct SummaryCase {
  const char* name;
  const char* classification;
  const char* dayTimeGroup;
  int mfrLines, start, stop;
  std::vector<std::string> rows;
};

TEST(Summary, RowsFollowClassificationDayTimeGroupAndMfr) {
  // Seven blanks mean no day-time group and drop its row, while the four characters of 1215 are
  // enough to keep it. Without MFR lines both their count and the + MFR ending go away. A stop
  // page of 99 reads End, but 0 is shown as a number, and start page 4 is shown although there are
  // three pages.
  const SummaryCase cases[] = {
      {"classified, day-time group, MFR",
       "SECRET",
       "121530Z",
       3,
       2,
       3,
       {"     Message Classification \x1A SECRET", "              Classified By \x1A COL J. SMITH",
        "              Declassify On \x1A OADR", "                       Date \x1A MAR 91",
        "    Action/Info Precedences \x1A PP/RR", "     Optional DayTime Group \x1A 121530Z", "",
        "     Signature Block line 1 \x1A MAJ A. BAKER", "     Signature Block line 2 \x1A CHIEF, OPS", "",
        "     Total lines in Message \x1A  45", "            Number of pages \x1A   3",
        "        Number of MFR lines \x1A   3", "", "     Print starting at page \x1A   2",
        "             Ending on page \x1A   3 + MFR"}},
      {"unclassified keeps an earlier CLASSIFIED BY out of sight",
       "UNCLASSIFIED",
       "       ",
       0,
       1,
       99,
       {"     Message Classification \x1A UNCLASSIFIED", "                       Date \x1A MAR 91",
        "    Action/Info Precedences \x1A PP/RR", "", "     Signature Block line 1 \x1A MAJ A. BAKER",
        "     Signature Block line 2 \x1A CHIEF, OPS", "", "     Total lines in Message \x1A  45",
        "            Number of pages \x1A   3", "", "     Print starting at page \x1A Beginning",
        "             Ending on page \x1A End", ""}},
      {"for official use only, stop page 0, MFR",
       "FOR OFFICIAL USE ONLY",
       "1215   ",
       1,
       4,
       0,
       {"     Message Classification \x1A FOR OFFICIAL USE ONLY", "                       Date \x1A MAR 91",
        "    Action/Info Precedences \x1A PP/RR", "     Optional DayTime Group \x1A 1215", "",
        "     Signature Block line 1 \x1A MAJ A. BAKER", "     Signature Block line 2 \x1A CHIEF, OPS", "",
        "     Total lines in Message \x1A  45", "            Number of pages \x1A   3",
        "        Number of MFR lines \x1A   1", "", "     Print starting at page \x1A   4",
        "             Ending on page \x1A   0 + MFR", ""}},
  };
  for (const SummaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConsole console;
    testing::Stage stage;
    testing::FillMessage(stage.message, 45, c.mfrLines);
    SetHeader(stage.header, c.classification, c.dayTimeGroup, c.start, c.stop);
    ShowSummary(stage.work.job);
    EXPECT_EQ(Rows(console, static_cast<int>(c.rows.size())), c.rows);
    EXPECT_EQ(console.Screen().At(1, 1).attribute, (Attribute{3, false, 0}));
    // The arrow stands in column 29 and the value begins in column 31. SECRET fills columns 31 to
    // 36, so column 37 is the first that must no longer carry the value's attribute.
    EXPECT_EQ(console.Screen().At(29, 1).attribute, (Attribute{3, false, 0}));
    EXPECT_EQ(console.Screen().At(31, 1).attribute, (Attribute{7, false, 1}));
    EXPECT_EQ(console.Screen().At(31 + static_cast<int>(stage.header.Classification.Length()), 1).attribute,
              (Attribute{7, false, 0}));
  }
}

// `choice` is compared only when the menu returned. `menus` is how many copies of the menu stand
// on the screen at the end, which tells a menu printed again below from a redrawn screen.
struct MenuCase {
  const char* name;
  std::string keys;
  int exitCode;  // -1: the menu returned
  PrintReadyChoice choice;
  int menus, beeps;
};

TEST(PrintReadyMenu, ActsOnItsKeys) {
  const MenuCase cases[] = {
      {"Enter starts printing", "\r", -1, PrintReadyChoice::StartPrinting, 1, 0},
      {"r re-enters the header", "r", -1, PrintReadyChoice::ReEnterHeader, 0, 0},
      {"R re-enters the header", "R", -1, PrintReadyChoice::ReEnterHeader, 0, 0},
      {"another key beeps and the menu comes again below", "x\r", -1, PrintReadyChoice::StartPrinting, 2, 1},
      // Ins's scan code is an "R": the key beeps whole and re-enters nothing.
      {"a cursor key beeps and the menu comes again below", ScriptedConsole::Extended(82) + "\r", -1,
       PrintReadyChoice::StartPrinting, 2, 1},
      {"abort refused", "\x1Bn\r", -1, PrintReadyChoice::StartPrinting, 2, 0},
      {"abort confirmed", "\x1BY", 0, PrintReadyChoice::StartPrinting, 1, 0},
      {"review, then the summary and the menu", "=\x1B\r", -1, PrintReadyChoice::StartPrinting, 1, 0},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConsole console;
    testing::Stage stage;
    testing::FillMessage(stage.message, 45);
    SetHeader(stage.header, "UNCLASSIFIED", "       ", 1, 99);
    ShowSummary(stage.work.job);
    console.Type(c.keys);
    // Set inside the lambda but read after it; when the run ends with an exit code it keeps this
    // initial value and is not compared.
    PrintReadyChoice choice{};
    EXPECT_EQ(testing::ExitCodeOf([&] { choice = PrintReadyMenu(stage.work); }), c.exitCode);
    if (c.exitCode == -1) {
      EXPECT_EQ(choice, c.choice);
    }
    int menus = 0;
    for (int row = 1; row <= 25; ++row) {
      menus += console.TrimmedRow(row) == "Please insert DD173/2 form and insure the printer is setup for OCR-A printing";
    }
    EXPECT_EQ(menus, c.menus) << console.Dump();
    EXPECT_EQ(console.Beeps(), c.beeps);
    EXPECT_EQ(console.KeysLeft(), 0u);
    EXPECT_EQ(console.FindRow("Aborting to DOS") != 0, c.exitCode == 0);
  }
}

TEST(PrintReadyMenu, StandsUnderTheSummary) {
  ScriptedConsole console;
  testing::Stage stage;
  testing::FillMessage(stage.message, 45, 2);
  SetHeader(stage.header, "TOP SECRET", "121530Z", 1, 99);
  ShowSummary(stage.work.job);
  console.Type("\r");
  PrintReadyMenu(stage.work);
  const std::vector<std::string> menu{
      "",
      "Please insert DD173/2 form and insure the printer is setup for OCR-A printing",
      "",
      "Options:  <enter> \x1A Start printing           R \x1A Re-enter header info",
      "           <esc>  \x1A Abort FORMIX to DOS      = \x1A Review message text",
      "             !    \x1A Return to mini-editor    ? \x1A Help!  Explain this to me",
      "             P    \x1A Preview the printed sheets",
      "",
      "Waiting",
  };
  // The longest summary and the menu fill the screen: the line end after
  // the key scrolls it by one row.
  std::vector<std::string> rows;
  // The 16 summary rows and 9 menu rows make 25; after the scroll the menu begins at row 16
  // instead of 17.
  for (int row = 16; row <= 24; ++row) rows.push_back(console.TrimmedRow(row));
  EXPECT_EQ(rows, menu) << console.Dump();
  const auto& s = console.Screen();
  // Columns 11 and 46 of row 19 are where the enter and R keys are named, and column 14 of row 22
  // is the P; they share one colour, set apart from the arrow in column 19.
  EXPECT_EQ(s.At(1, 17).attribute, (Attribute{10, false, 0}));
  EXPECT_EQ(s.At(1, 19).attribute, (Attribute{11, false, 0}));
  EXPECT_EQ(s.At(11, 19).attribute, (Attribute{12, false, 0}));
  EXPECT_EQ(s.At(19, 19).attribute, (Attribute{3, false, 0}));
  EXPECT_EQ(s.At(46, 19).attribute, (Attribute{12, false, 0}));
  EXPECT_EQ(s.At(14, 22).attribute, (Attribute{12, false, 0}));
  EXPECT_EQ(s.At(1, 24).attribute, (Attribute{14, false, 0}));
}

// The preview the main flow would hand in: it draws over the menu, which
// must come back as it was.
class FakePreview final : public JobPreview {
 public:
  std::string Warning(const PrintJob&) override { return "Warning: 3 characters beyond the right margin not printed"; }
  void Show(const PrintJob& job) override {
    ++shown;
    // Keeps the body size so that the test can tell that the menu passed its own job.
    lines = job.message.body.size();
    platform::ClearScreen();
    platform::Write("SHEET");
  }
  int shown = 0;
  std::size_t lines = 0;
};

TEST(PrintReadyMenu, PShowsTheSheetsAndComesBackToTheMenuAsItWas) {
  ScriptedConsole console;
  testing::Stage stage;
  testing::FillMessage(stage.message, 45);
  SetHeader(stage.header, "UNCLASSIFIED", "       ", 1, 99);
  ShowSummary(stage.work.job);
  console.Type("p");
  console.Type("P");
  console.Type("\r");
  FakePreview preview;
  // The stage gets the address of a local object, which therefore has to live until the menu has
  // returned.
  stage.work.preview = &preview;
  PrintReadyChoice choice = PrintReadyMenu(stage.work);
  EXPECT_EQ(choice, PrintReadyChoice::StartPrinting);
  EXPECT_EQ(preview.shown, 2);
  EXPECT_EQ(preview.lines, 45u);
  EXPECT_EQ(console.Beeps(), 0);
  EXPECT_EQ(console.FindRow("SHEET"), 0) << console.Dump();
  // The warning takes the row that is blank in a menu without one, between the last option and
  // Waiting, so the menu grows by no row.
  const int warning = console.FindRow("Warning: 3 characters beyond the right margin not printed");
  ASSERT_NE(warning, 0) << console.Dump();
  EXPECT_EQ(console.Screen().At(1, warning).attribute, (Attribute{13, false, 0}));
  EXPECT_EQ(console.TrimmedRow(warning + 1), "Waiting");
  EXPECT_EQ(console.TrimmedRow(warning - 1), "             P    \x1A Preview the printed sheets");
}

}  // namespace
}  // namespace formix
