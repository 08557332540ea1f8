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
