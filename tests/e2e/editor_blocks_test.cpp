#include <gtest/gtest.h>

#include <string>

#include "e2e/editor_steps.h"
#include "e2e/terminal_session.h"

namespace formix::e2e {
namespace {

constexpr int Text = 7, Blue = 1;
const std::string AltU = "\x1bu", AltE = "\x1b" "e";

std::string Row(const std::string& line) { return line + std::string(68 - line.size(), ' '); }

// Marks, copies, moves and deletes blocks of a paragraph, then zaps the text
// by mistake and gets it back; the saved file holds what the screen showed.
TEST(EditorBlocks, CopyMoveAndDeleteAcrossAParagraph) {
  SessionOptions options;
  options.files = {{"AUTOLOAD.MSG", "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG AND RUNS AWAY INTO THE\r\n"
                                    "WOODS BEYOND THE RIVER.\r\n"
                                    " SECOND PARAGRAPH\r\n"}};
  TerminalSession session("formix-laserjet", options);
  OpenEditorOn(session, "THE");

  // "QUICK BROWN " marked: shown in reverse.
  session.Send(Times(key::Right, 4) + key::Ctrl('K') + "b" + Times(key::Right, 12) + key::Ctrl('K') + "k");
  ASSERT_TRUE(session.WaitUntil([&] { return session.CellAt(6, 3).background == Text; })) << session.ScreenText();
  EXPECT_TRUE(session.Shows(6, 3, "QUICK BROWN ", Blue, Text));
  EXPECT_TRUE(session.Shows(2, 3, "THE ", Text, Blue));
  EXPECT_TRUE(session.Shows(18, 3, "FOX", Text, Blue));

  // A copy to the start of the paragraph pushes its words on down the paragraph.
  session.Send(key::Ctrl('Q') + "s" + key::Ctrl('K') + "c");
  EXPECT_TRUE(ShowsLines(session, {"QUICK BROWN THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG AND RUNS",
                                   "AWAY INTO THE WOODS BEYOND THE RIVER.", " SECOND PARAGRAPH"}));
  EXPECT_TRUE(session.Shows(2, 3, "QUICK BROWN ", Blue, Text));
  EXPECT_TRUE(session.Shows(14, 3, "THE QUICK", Text, Blue));

  // The copy moved into the next paragraph, before its first word.
  session.Send(Times(key::Down, 2) + key::Ctrl('Q') + "s" + std::string(key::Right) + key::Ctrl('K') + "v");
  EXPECT_TRUE(ShowsLines(session, {"THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG AND RUNS",
                                   "AWAY INTO THE WOODS BEYOND THE RIVER.", " QUICK BROWN SECOND PARAGRAPH"}));
  EXPECT_TRUE(session.Shows(3, 5, "QUICK BROWN ", Blue, Text));

  // From "DOG" to "SECOND" across the end of the paragraph: deleted, the rest joins.
  session.Send(Times(key::Up, 2) + key::Ctrl('Q') + "s" + Times(key::Right, 40) + key::Ctrl('K') + "b" + Times(key::Down, 2) +
               key::Ctrl('Q') + "s" + Times(key::Right, 13) + key::Ctrl('K') + "k");
  ASSERT_TRUE(session.WaitUntil([&] { return session.CellAt(42, 3).background == Text; })) << session.ScreenText();
  session.Send(key::Ctrl('K') + "y");
  EXPECT_TRUE(ShowsLines(session, {"THE QUICK BROWN FOX JUMPS OVER THE LAZY SECOND PARAGRAPH", ""}));
  EXPECT_TRUE(session.Shows(42, 3, "SECOND", Text, Blue));
  ASSERT_TRUE(session.WaitForTextOnRow(1, "Last Line:  1 Current Line:  1 Column:  41")) << session.ScreenText();

  // Undo brings the deleted block back; redo deletes it again.
  session.Send(AltU);
  EXPECT_TRUE(ShowsLines(session, {"THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG AND RUNS",
                                   "AWAY INTO THE WOODS BEYOND THE RIVER.", " QUICK BROWN SECOND PARAGRAPH"}));
  session.Send(AltE);
  EXPECT_TRUE(ShowsLines(session, {"THE QUICK BROWN FOX JUMPS OVER THE LAZY SECOND PARAGRAPH", ""}));

  // A zap answered with "y", then Alt-U: the text is back.
  session.Send(key::AltZ);
  ASSERT_TRUE(session.WaitForText("Zap (delete) all text? →")) << session.ScreenText();
  session.Send("y");
  EXPECT_TRUE(ShowsLines(session, {""}));
  session.Send(AltU);
  EXPECT_TRUE(ShowsLines(session, {"THE QUICK BROWN FOX JUMPS OVER THE LAZY SECOND PARAGRAPH"}));

  session.Send(key::F10);
  ASSERT_TRUE(session.WaitForText("Enter filename to save message text (or other option) → ")) << session.ScreenText();
  session.Send(key::Enter);
  ASSERT_TRUE(session.WaitForText("Enter signature block code (or other option)")) << session.ScreenText();
  EXPECT_EQ(session.ReadFile("SAVEMSG.TTY"), Row("THE QUICK BROWN FOX JUMPS OVER THE LAZY SECOND PARAGRAPH") + "\r\n");
}

}  // namespace
}  // namespace formix::e2e
