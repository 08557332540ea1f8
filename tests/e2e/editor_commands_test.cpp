#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/editor_steps.h"
#include "e2e/terminal_session.h"

namespace formix::e2e {
namespace {

const std::string AltU = "\x1bu";

// Goes to line `line`, column `column` from the top of the message.
std::string To(int line, int column) {
  return key::Ctrl('Q') + "r" + Times(key::Down, line - 1) + Times(key::Right, column - 1);
}

// After each kind of edit the block commands act on the characters that were
// marked: "CINCUSNAVEUR" in the address line, marked anew for every edit and
// put back with undo afterwards.
TEST(EditorCommands, BlockCommandsAfterEachEditActOnTheMarkedCharacters) {
  SessionOptions options;
  options.files = {{"AUTOLOAD.MSG", "FROM HQ\r\nTO CINCUSNAVEUR LONDON UK\r\n NEXT\r\n"}};
  TerminalSession session("formix-laserjet", options);
  OpenEditorOn(session, "FROM HQ");
  struct Case {
    const char* name;
    std::string edit;     // from the top of the message
    std::string command;  // with the cursor placed for it
    std::vector<std::string> text;
    int undos;  // to get the starting text back
  };
  const std::string Y = To(1, 1) + key::Ctrl('K') + "y";
  const Case cases[] = {
      {"Del before the block", To(2, 1) + std::string(key::Delete), Y, {"FROM HQ", "O  LONDON UK", " NEXT"}, 2},
      {"Backspace in the block", To(2, 6) + std::string(key::Backspace), Y, {"FROM HQ", "TO  LONDON UK", " NEXT"}, 2},
      {"Tab before the block", To(2, 1) + std::string(key::Tab), Y,
       {"FROM HQ", "              TO  LONDON UK", " NEXT"}, 2},
      {"Enter on the block's last character", To(2, 15) + std::string(key::Enter), Y,
       {"FROM HQ", "TO  LONDON UK", " NEXT"}, 2},
      {"a join to the line above", To(2, 1) + std::string(key::Backspace), Y, {"FROM HQ TO  LONDON UK", " NEXT"}, 2},
      {"Ctrl-Q Y in the block", To(2, 10) + key::Ctrl('Q') + "y", Y, {"FROM HQ", "TO", " NEXT"}, 2},
      {"Ctrl-T in the block", To(2, 10) + key::Ctrl('T'), Y, {"FROM HQ", "TO LONDON UK", " NEXT"}, 2},
      {"F7 above the block", To(1, 1) + std::string(key::F7), Y, {"TO  LONDON UK", " NEXT"}, 2},
      {"F8 above the block", To(2, 1) + std::string(key::F8), Y, {"FROM HQ", "", "TO  LONDON UK", " NEXT"}, 2},
      {"a copy after Del", To(2, 1) + std::string(key::Delete), To(3, 1) + key::Ctrl('K') + "c",
       {"FROM HQ", "O CINCUSNAVEUR LONDON UK", "CINCUSNAVEUR NEXT"}, 2},
      {"a move after Enter", To(2, 3) + std::string(key::Enter), To(1, 1) + key::Ctrl('K') + "v",
       {"CINCUSNAVEURFROM HQ", "TO", "  LONDON UK", " NEXT"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session.Send(To(2, 4) + key::Ctrl('K') + "b" + Times(key::Right, 12) + key::Ctrl('K') + "k");
    session.Send(c.edit + c.command);
    EXPECT_TRUE(ShowsLines(session, c.text));
    session.Send(Times(AltU, c.undos));
    ASSERT_TRUE(ShowsLines(session, {"FROM HQ", "TO CINCUSNAVEUR LONDON UK", " NEXT"}));
  }
}

// ^Q A with G and N over a 400-line message replaces every hit, and one
// Alt-U takes all of it back; a backward whole-word find, and the way round
// from the top.
TEST(EditorCommands, ReplaceEveryHitAndFindBackwardsAndByWholeWords) {
  SessionOptions options;
  options.files = {{"AUTOLOAD.MSG", Times("FROM CINCUSNAVEUR TO CINCUSNAVEURS\r\n", 400)}};
  TerminalSession session("formix-laserjet", options);
  OpenEditorOn(session, "FROM CINCUSNAVEUR");
  session.Send(key::Ctrl('Q') + "a");
  ASSERT_TRUE(session.WaitForText("Find? → ")) << session.ScreenText();
  session.Send("cincusnaveur\r");
  ASSERT_TRUE(session.WaitForText("Replace with? → ")) << session.ScreenText();
  session.Send("comsixthflt\r");
  ASSERT_TRUE(session.WaitForText("Options? (G N W B U, count) → ")) << session.ScreenText();
  session.Send("gnw\r");
  ASSERT_TRUE(session.WaitForTextOnRow(1, "Current Line:400 Column:  17")) << session.ScreenText();
  EXPECT_TRUE(session.WaitForText("│FROM COMSIXTHFLT TO CINCUSNAVEURS ")) << session.ScreenText();
  session.Send(key::CtrlHome);
  EXPECT_TRUE(ShowsLines(session, {"FROM COMSIXTHFLT TO CINCUSNAVEURS", "FROM COMSIXTHFLT TO CINCUSNAVEURS"}));
  session.Send(AltU + std::string(key::CtrlHome));
  EXPECT_TRUE(ShowsLines(session, {"FROM CINCUSNAVEUR TO CINCUSNAVEURS"}));
  session.Send(std::string(key::CtrlPageDown) + std::string(key::Up));
  EXPECT_TRUE(session.WaitForText("│FROM CINCUSNAVEUR TO CINCUSNAVEURS ")) << session.ScreenText();

  // Backwards by whole words from line 3: the first word of line 2.
  session.Send(std::string(key::CtrlHome) + Times(key::Down, 2) + key::Ctrl('Q') + "fcincusnaveur\rbw\r");
  ASSERT_TRUE(session.WaitForTextOnRow(1, "Current Line:  2 Column:   6")) << session.ScreenText();
  // Nothing below the text: round from the top when asked.
  session.Send(std::string(key::CtrlPageDown) + key::Ctrl('Q') + "fcincusnaveurs\rw\r");
  ASSERT_TRUE(session.WaitForText("Not found below; search from the top (Y/N)? → ")) << session.ScreenText();
  session.Send("n");
  ASSERT_TRUE(session.WaitForTextOnRow(1, "Current Line:401 Column:   1")) << session.ScreenText();
  session.Send(key::Ctrl('Q') + "fto\rw\r");
  ASSERT_TRUE(session.WaitForText("Not found below; search from the top (Y/N)? → ")) << session.ScreenText();
  session.Send("y");
  ASSERT_TRUE(session.WaitForTextOnRow(1, "Current Line:  1 Column:  19")) << session.ScreenText();
}

// ^K W with a block shown writes exactly the block; with the block hidden
// it is the save of the whole text again.
TEST(EditorCommands, CtrlKWWritesTheShownBlockAlone) {
  SessionOptions options;
  options.files = {{"AUTOLOAD.MSG", "FROM HQ\r\nTO CINCUSNAVEUR LONDON UK\r\nINFO ALL\r\n"}};
  TerminalSession session("formix-laserjet", options);
  OpenEditorOn(session, "FROM HQ");
  session.Send(To(2, 4) + key::Ctrl('K') + "b" + std::string(key::Down) + key::Ctrl('K') + "k" + key::Ctrl('K') + "w");
  ASSERT_TRUE(session.WaitForText("Write the marked block into a disk file")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForText("<enter> → To write the block into \"BLOCK.MSG\"")) << session.ScreenText();
  session.Send("part.msg\r");
  ASSERT_TRUE(session.WaitUntil([&] { return session.FileExists("PART.MSG"); })) << session.ScreenText();
  ASSERT_TRUE(ShowsLines(session, {"FROM HQ", "TO CINCUSNAVEUR LONDON UK", "INFO ALL"}));
  EXPECT_EQ(session.ReadFile("PART.MSG"), "CINCUSNAVEUR LONDON UK\r\nINF\r\n");
  session.Send(key::Ctrl('K') + "h" + key::Ctrl('K') + "w");
  ASSERT_TRUE(session.WaitForText("Save message text into a disk file")) << session.ScreenText();
  session.Send(key::Esc);
  ASSERT_TRUE(ShowsLines(session, {"FROM HQ", "TO CINCUSNAVEUR LONDON UK", "INFO ALL"}));
}

// A refused key rings with the cursor where it was in the text, and nothing
// moves the cursor afterwards: here F8, refused in a full text after the
// window was redrawn.
TEST(EditorCommands, ARefusedKeyLeavesTheCursorInTheText) {
  SessionOptions options;
  options.files = {{"AUTOLOAD.MSG", Times("FULL\r\n", 500)}};
  TerminalSession session("formix-laserjet", options);
  OpenEditorOn(session, "FULL");
  session.Send(std::string(key::Down) + std::string(key::Right));
  ASSERT_TRUE(session.WaitForTextOnRow(1, "Current Line:  2 Column:   2")) << session.ScreenText();
  session.Settle();
  const std::size_t from = session.Output().size();
  session.Send(key::F8);
  ASSERT_TRUE(session.WaitUntil([&] { return session.Output().find('\a', from) != std::string::npos; }));
  session.Settle();
  const std::string after = session.Output().substr(from);
  EXPECT_EQ(after.substr(after.find('\a') + 1), "") << "the cursor went on moving";
  EXPECT_EQ(session.Cursor().column, 3);
  EXPECT_EQ(session.Cursor().row, 4);
}

}  // namespace
}  // namespace formix::e2e
