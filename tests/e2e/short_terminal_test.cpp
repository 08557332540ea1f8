// A terminal of 80 x 24, the size most open with: the program runs in it,
// each screen shown in the 24 rows that hold its cursor and its text.
#include <gtest/gtest.h>

#include <string>

#include "e2e/print_run.h"
#include "e2e/terminal_session.h"

namespace formix::e2e {
namespace {

SessionOptions ShortTerminal(SessionOptions options = {}) {
  options.rows = 24;
  return options;
}

TEST(ShortTerminal, AWholeRunCanBeReadAndAnswered) {
  SessionOptions options = ShortTerminal(ThreePageRun());
  options.arguments.clear();
  options.files.push_back({"AUTOLOAD.MSG", ThreePageMessage()});
  TerminalSession session("formix-laserjet", options);
  ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
  EXPECT_NE(session.Output().find("\x1b[8;25;80t"), std::string::npos) << "asks for 25 rows first";
  EXPECT_NE(session.ScreenText().find("Main Menu"), std::string::npos) << session.ScreenText();

  // The editor drops its empty last row: title, frame, 20 text rows, mode.
  session.Send("e");
  ASSERT_TRUE(session.WaitForTextOnRow(1, "Formix!  Mini Editor")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForTextOnRow(3, "MESSAGE LINE 1")) << session.ScreenText();
  EXPECT_EQ(session.Text(1, 2, 2), "┌─");
  EXPECT_EQ(session.Text(1, 23, 2), "└─");
  EXPECT_TRUE(session.WaitForTextOnRow(22, "MESSAGE LINE 20")) << session.ScreenText();
  EXPECT_EQ(session.Text(5, 24, 5), "Mode:");
  EXPECT_EQ((Position{session.Cursor().column, session.Cursor().row}.row), 3);

  // The help screen asks on row 25: it shows from row 2, with a sign for its title.
  session.Send(key::F1);
  ASSERT_TRUE(session.WaitForTextOnRow(24, "Strike a \"?\" for more help")) << session.ScreenText();
  EXPECT_NE(session.RowText(1).find("more above: 25 rows show it"), std::string::npos) << session.ScreenText();
  session.Send(" ");
  ASSERT_TRUE(session.WaitForTextOnRow(1, "Formix!  Mini Editor")) << session.ScreenText();
  EXPECT_EQ(session.ScreenText().find("more above"), std::string::npos) << session.ScreenText();

  session.Send(key::F10);
  ASSERT_TRUE(session.WaitForText("Enter filename to save message text")) << session.ScreenText();
  session.Send(key::Esc);
  ToPrintReadyMenu(session);
  EXPECT_NE(session.ScreenText().find("Total lines in Message →  45"), std::string::npos) << session.ScreenText();
  PrintEverything(session);
  ASSERT_TRUE(session.WaitForText("Formix completed.", Timeout{15000})) << session.ScreenText();
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_TRUE(session.TerminalRestored());
}

}  // namespace
}  // namespace formix::e2e
