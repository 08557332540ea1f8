#include <gtest/gtest.h>

#include <string>

#include "e2e/terminal_session.h"

namespace formix::e2e {
namespace {

constexpr std::string_view ResizeRequest = "\x1b[8;25;80t";

// The notice's rows joined again: a notice cut by the terminal's width, or
// split inside a word, does not read as the sentence.
std::string NoticeText(const TerminalSession& session, int rows) {
  std::string text;
  for (int row = 1; row <= rows; ++row) {
    std::string line = session.RowText(row);
    line.erase(line.find_last_not_of(' ') + 1);
    if (line.empty()) continue;
    if (!text.empty()) text += ' ';
    text += line;
  }
  return text;
}

std::string Notice(int columns, int rows, bool offerExit) {
  return "This terminal has " + std::to_string(columns) + " columns and " + std::to_string(rows) +
         " rows; formix needs at least 80 columns and 24 rows. Please enlarge the terminal" +
         (offerExit ? ", or press X to end formix." : ".");
}

// Keys typed while the notice shows ring the bell and do nothing else.
void ExpectOnlyTheBell(TerminalSession& session, std::string_view keys) {
  const std::size_t before = session.Output().size();
  session.Send(keys);
  ASSERT_TRUE(session.WaitUntil([&] { return session.Output().find('\a', before) != std::string::npos; }))
      << session.ScreenText();
  session.Settle();
  EXPECT_FALSE(session.Exited());
}

// A start in a small terminal: the resize request, a notice that fits, a key
// that only rings, then the program as usual once the terminal is large enough.
TEST(SmallTerminal, StartWaitsForTheSizeWithANoticeThatFits) {
  struct Size {
    int columns, rows;
  };
  for (Size size : {Size{50, 20}, Size{80, 23}}) {
    SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
    SessionOptions options;
    options.columns = size.columns;
    options.rows = size.rows;
    TerminalSession session("formix-laserjet", options);
    const std::string notice = Notice(size.columns, size.rows, true);
    ASSERT_TRUE(session.WaitUntil([&] { return NoticeText(session, size.rows) == notice; }))
        << session.ScreenText();
    EXPECT_NE(session.Output().find(ResizeRequest), std::string::npos);
    EXPECT_EQ(session.Output().find("F O R M I X"), std::string::npos);
    for (int row = 1; row <= size.rows; ++row) EXPECT_EQ(session.CellAt(size.columns, row).character, U' ') << row;

    // E would start the editor at the main menu; here it only rings.
    ExpectOnlyTheBell(session, "e");
    if (::testing::Test::HasFatalFailure()) return;

    session.Resize(80, 25);
    ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
    EXPECT_TRUE(session.Shows(31, 2, "F O R M I X !", 14, 0)) << session.ScreenText();
    EXPECT_TRUE(session.WaitForText("Main Menu")) << session.ScreenText();
    session.Send(key::Esc);
    EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
    EXPECT_TRUE(session.TerminalRestored());
  }
}

// X at the start-up notice ends the program as the main menu's X does, and
// its farewell is what the small terminal is left with.
TEST(SmallTerminal, XAtTheNoticeEndsTheProgramAsAtTheMainMenu) {
  SessionOptions options;
  options.rows = 23;
  TerminalSession session("formix-qms", options);
  ASSERT_TRUE(session.WaitForText("press X to end formix.")) << session.ScreenText();
  session.Send("x");
  EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
  EXPECT_TRUE(session.TerminalRestored());
  EXPECT_EQ(session.RowText(2).find("FORMIX completed, returning to DOS."), 0u) << session.ScreenText();
  EXPECT_EQ(session.ScreenText().find("enlarge"), std::string::npos) << session.ScreenText();
}

// A terminal made smaller during the run: keys ring, X too (it must not
// throw typed text away), and at 80 x 25 the screen is back as it was.
TEST(SmallTerminal, ShrinkingDuringTheRunRefusesKeysUntilTheScreenIsBack) {
  TerminalSession session("formix-nec");
  ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
  const std::string screen = session.ScreenText();
  session.Resize(60, 25);
  ASSERT_TRUE(session.WaitUntil([&] { return NoticeText(session, 25) == Notice(60, 25, false); }))
      << session.ScreenText();
  ExpectOnlyTheBell(session, "xe");
  if (::testing::Test::HasFatalFailure()) return;
  session.Resize(80, 25);
  ASSERT_TRUE(session.WaitUntil([&] { return session.ScreenText() == screen; })) << session.ScreenText();
  session.Send(key::Esc);
  EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
}

}  // namespace
}  // namespace formix::e2e
