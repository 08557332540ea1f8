/*
 * Drives find and replace with whole key sequences: the command key, the texts, the option letters
 * and the answers given at each hit. The results are read from the shared Editor as cursor, text
 * lines and block marks, and from the prompt area in row 24, which must be blank again. Two table
 * tests run on the text in Calls and load it afresh for each case; the others build texts that
 * reach the limits of a line, of the 500 lines or of one undo step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/undo_history.h"
#include "editor_fixture.h"
#include "base/message_form.h"

namespace formix {
namespace {

// The letters f and a are hex digits, so each stands in a literal of its own; joined to \x11 they
// would become part of the escape.
const std::string Find = "\x11" "f", Replace = "\x11" "a", Again = "\x0C", Esc = "\x1B",
                  Undo = testing::ScriptedConsole::Extended(22);

class FindReplace : public testing::EditorTest {
 protected:
  // Editor is shared between tests, so the mode is set here and the undo history emptied, which
  // keeps Undo from reaching back into an earlier test.
  FindReplace() {
    Editor.InsertMode = true;
    ForgetUndoHistory(Editor);
  }
  std::vector<std::string> Lines(int count) const {
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n) lines.push_back(Line(n));
    return lines;
  }
};

// ALPHA occurs at 1:1, 1:8 (inside CALPHA), 2:7 (inside ALPHAS), 2:14 and 4:1. As a whole word it
// occurs at 1:1, 2:14 and 4:1. The expected results of both tables follow from these places.
const std::vector<std::string> Calls = {"ALPHA CALPHA", "BRAVO ALPHAS ALPHA", "CHARLIE", "ALPHA"};

TEST_F(FindReplace, FindTakesWordStarsOptions) {
  struct Case {
    const char* name;
    int line, column;  // the cursor before
    std::string keys;
    int foundLine, foundColumn;
  };
  // The first Enter ends the search text, the second the options; a y or n after that answers the
  // offer to go on from the other end. Example: from 4:3 with b, w and 2, the first whole word
  // backwards is 4:1 and the second is 2:14, as ALPHAS does not count.
  const Case cases[] = {
      {"Enter: from column 1 of the cursor's line", 2, 9, Find + "alpha\r\r", 2, 7},
      {"B: backwards from the cursor", 3, 1, Find + "alpha\rb\r", 2, 14},
      {"W: whole words only", 2, 1, Find + "alpha\rw\r", 2, 14},
      {"G: from the top", 3, 1, Find + "alpha\rg\r", 1, 1},
      {"a count: the second hit", 1, 1, Find + "alpha\r2\r", 1, 8},
      {"B and W and a count together", 4, 3, Find + "alpha\rbw2\r", 2, 14},
      {"none below: from the top when asked", 4, 2, Find + "charlie\r\ry", 3, 1},
      {"none below and no: the cursor stays", 4, 2, Find + "charlie\r\rn", 4, 2},
      {"none above: from the bottom when asked", 1, 1, Find + "charlie\rb\ry", 3, 1},
      {"Ctrl-L goes on in the same direction", 4, 1, Find + "alpha\rbw\r" + Again, 1, 1},
      {"Ctrl-L forward from just after the cursor", 1, 1, Find + "alpha\r\r" + Again, 1, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(Calls);
    At(c.line, c.column);
    Press(c.keys);
    ExpectCursor(c.foundLine, c.foundColumn);
    EXPECT_EQ(console.Row(24, 40, 41), std::string(41, ' '));
  }
}

TEST_F(FindReplace, ReplaceAsksOrNotAndReflowsAsTyping) {
  struct Case {
    const char* name;
    int line, column;
    std::string keys;
    std::vector<std::string> text;
  };
  // Unlike find, replace without options starts at the cursor: from 1:2 it passes over the hit at
  // 1:1 and takes 1:8. With g and w the hits are asked about in the order 1:1, 2:14, 4:1, so the
  // answers y, n, y change the first and the last.
  const Case cases[] = {
      {"without options: the next hit, asked about", 1, 2, Replace + "alpha\rxray\r\ry", {"ALPHA CXRAY", "BRAVO ALPHAS ALPHA", "CHARLIE", "ALPHA"}},
      {"G N: every hit, without asking", 3, 1, Replace + "alpha\rxray\rgn\r", {"XRAY CXRAY", "BRAVO XRAYS XRAY", "CHARLIE", "XRAY"}},
      {"G W: yes, no, yes, yes", 3, 1, Replace + "alpha\rxray\rgw\ryny", {"XRAY CALPHA", "BRAVO ALPHAS ALPHA", "CHARLIE", "XRAY"}},
      {"Esc stops and keeps what was replaced", 1, 1, Replace + "alpha\rxray\rg\ry" + Esc, {"XRAY CALPHA", "BRAVO ALPHAS ALPHA", "CHARLIE", "ALPHA"}},
      {"a count and B", 4, 6, Replace + "alpha\rxray\rbn2\r", {"ALPHA CALPHA", "BRAVO ALPHAS XRAY", "CHARLIE", "XRAY"}},
      {"an empty replacement deletes", 1, 1, Replace + "alpha\r\rgnw\r", {" CALPHA", "BRAVO ALPHAS", "CHARLIE", ""}},
      {"Ctrl-L replaces the next one", 1, 1, Replace + "alpha\rxray\rn\r" + Again, {"XRAY CXRAY", "BRAVO ALPHAS ALPHA", "CHARLIE", "ALPHA"}},
      {"nothing to find replaces nothing", 1, 1, Replace + "\x01\r", Calls},
      {"the last texts are offered again", 1, 1, Replace + "alpha\rxray\rn\r" + Replace + "\r\rn\r", {"XRAY CXRAY", "BRAVO ALPHAS ALPHA", "CHARLIE", "ALPHA"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(Calls);
    At(c.line, c.column);
    Press(c.keys);
    EXPECT_EQ(Lines(4), c.text);
    EXPECT_EQ(console.Row(24, 40, 41), std::string(41, ' '));
  }
  // A longer replacement carries the end of the line on down its paragraph.
  Load({"CALL " + std::string(58, 'X') + " END", "MORE TEXT", " NEXT"});
  Press(Replace + "call\rcall sign\rn\r");
  EXPECT_EQ(Lines(4), (std::vector<std::string>{"CALL SIGN", std::string(58, 'X') + " END MORE", "TEXT", " NEXT"}));
}

TEST_F(FindReplace, EveryHitOfALongTextIsOneUndoStep) {
  Load(std::vector<std::string>(400, "FROM CINCUSNAVEUR TO CINCUSNAVEUR"));
  // Two hits on each of 400 lines make 800 replacements, and a single Undo must take them all
  // back.
  Press(Replace + "cincusnaveur\rcomsixthflt\rgn\r");
  for (int line : {1, 200, 400}) EXPECT_EQ(Line(line), "FROM COMSIXTHFLT TO COMSIXTHFLT");
  EXPECT_EQ(Editor.LastLine, 400);
  Press(Undo);
  for (int line : {1, 200, 400}) EXPECT_EQ(Line(line), "FROM CINCUSNAVEUR TO CINCUSNAVEUR");
  EXPECT_EQ(console.Beeps(), 0);
}

// A replacement that would push text past line 500 leaves the text as it
// was before the command, and says so.
TEST_F(FindReplace, NothingIsReplacedWhenTextWouldPassLine500) {
  std::vector<std::string> full(500, " LINE");  // each a paragraph of its own
  full[0] = std::string(60, 'A') + " CALL";
  Load(full);
  const EditorState before = Editor;
  // Running out of keys at the notice's wait.
  EXPECT_EQ(testing::ExitCodeOf([this] { Press(Replace + "call\rcall sign\rgn\r"); }), -2);
  EXPECT_EQ(console.Row(24, 40, 40), "Too long for 500 lines: nothing replaced");
  // ASSERT stops at the first line that differs instead of reporting up to 500 of them.
  for (int n = 1; n <= 500; ++n) ASSERT_EQ(Editor.EditorLines[n], before.EditorLines[n]) << "line " << n;
  EXPECT_EQ(console.Beeps(), 1);
}

// The block stays on its characters while words in it and before it are replaced.
TEST_F(FindReplace, TheMarksFollowTheReplacements) {
  Load({"TO ALPHA BRAVO ALPHA CHARLIE"});
  At(1, 10);
  Press("\x0B" "b");
  // The end mark stands just after the block: BRAVO ALPHA fills columns 10 to 20. Each ALPHA that
  // becomes X takes 4 columns away, so the begin moves from 10 to 6 and the end, with two hits
  // before it, from 21 to 13.
  At(1, 21);
  Press("\x0B" "k");  // "BRAVO ALPHA"
  At(1, 1);
  Press(Replace + "alpha\rx\rgn\r");
  EXPECT_EQ(Line(1), "TO X BRAVO X CHARLIE");
  EXPECT_EQ(Editor.BlockBegin, (TextPoint{1, 6}));
  EXPECT_EQ(Editor.BlockEnd, (TextPoint{1, 13}));
}

}  // namespace
}  // namespace formix
