#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/key_dispatch.h"
#include "editor/undo_history.h"
#include "editor_fixture.h"
#include "platform/screen_model.h"
#include "base/message_form.h"

namespace formix {
namespace {

using testing::ScriptedConsole;

std::string Ext(unsigned char scanCode) { return ScriptedConsole::Extended(scanCode); }
const std::string Undo = Ext(22), Redo = Ext(18), Zap = Ext(44);

// The text as undo must give it back: every line and LastLine.
struct TextState {
  std::vector<EditorLine> lines;
  int lastLine = 0;
  friend bool operator==(const TextState&, const TextState&) = default;
};

TextState Snapshot() {
  TextState state;
  for (const EditorLine& line : Editor.EditorLines) state.lines.push_back(line);
  state.lastLine = Editor.LastLine;
  return state;
}

class UndoHistory : public testing::EditorTest {
 protected:
  UndoHistory() {
    Editor.InsertMode = true;
    ForgetUndoHistory(Editor);
  }
  // Presses `key` `times` times; returns how many of them beeped.
  int PressRepeatedly(const std::string& key, int times) {
    const int before = console.Beeps();
    for (int k = 0; k < times; ++k) Press(key);
    return console.Beeps() - before;
  }
};

TEST_F(UndoHistory, EachChangeIsOneStepAndTheCursorGoesBackToIt) {
  struct Case {
    const char* name;
    std::string keys;
    int line, column;  // the cursor for the keys
  };
  const Case cases[] = {
      {"a zap of all text", Zap + "y", 5, 3},
      {"a deleted line", Ext(65), 2, 4},
      {"a line deleted to its end", "\x11y", 1, 5},
      {"a recalled line", "\x15", 3, 9},
      {"an Enter that breaks a line", "\r", 1, 10},
      {"a Backspace that joins lines", "\x08", 2, 1},
      {"a typed character carried down the whole paragraph", "w", 1, 3},
      {"a block deleted across a paragraph", Ext(80) + "\x0B" "b" + Ext(80) + Ext(80) + "\x0B" "k" "\x0B" "y", 1, 6},
      {"a block copied", "\x0B" "b" + Ext(77) + Ext(77) + Ext(77) + "\x0B" "k" + Ext(80) + "\x0B" "c", 1, 1},
  };
  std::vector<std::string> text;
  for (int line = 0; line < 6; ++line) text.push_back(std::string(38, static_cast<char>('A' + line)) + " AND A PARAGRAPH THAT FILLS IT");
  text.push_back(" ANOTHER PARAGRAPH");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(text);
    ForgetUndoHistory(Editor);
    At(c.line, c.column);
    Editor.DeletedLine = MakeEditorLine("THE LINE DELETED LAST");
    const TextState start = Snapshot();
    Press(c.keys);
    const TextState edited = Snapshot();
    const TextPoint after{Editor.CurrentLine, Editor.CurrentColumn};
    ASSERT_NE(edited, start);

    Press(Undo);
    EXPECT_EQ(Snapshot(), start);
    EXPECT_EQ(console.Row(3, 2, 68), Editor.EditorLines[1].View());
    if (c.keys.find('\x0B') == std::string::npos) {  // the block keys move the cursor before the change
      ExpectCursor(c.line, c.column);
    }
    Press(Redo);
    EXPECT_EQ(Snapshot(), edited);
    ExpectCursor(after.line, after.column);
    Press(Undo);
    const int beeps = console.Beeps();
    Press(Undo);  // before the text as it was at the start
    EXPECT_EQ(console.Beeps(), beeps + 1);
    EXPECT_EQ(Snapshot(), start);
  }
}

TEST_F(UndoHistory, TypingIsUndoneAWordAtATime) {
  Load({}, 1);
  Press("hello world  again");
  EXPECT_EQ(Line(1), "HELLO WORLD  AGAIN");
  const std::vector<std::pair<std::string, int>> steps = {{"HELLO WORLD", 14}, {"HELLO", 7}, {"", 1}};
  for (const auto& [text, column] : steps) {
    Press(Undo);
    EXPECT_EQ(Line(1), text);
    ExpectCursor(1, column);
  }
  EXPECT_EQ(PressRepeatedly(Undo, 1), 1);
  // A cursor move ends the word: the letters on either side are steps of their own.
  Press("ab" + Ext(75) + "c");
  EXPECT_EQ(Line(1), "ACB");
  Press(Undo);
  EXPECT_EQ(Line(1), "AB");
  // A change after an undo leaves nothing to redo.
  Press("x");
  EXPECT_EQ(PressRepeatedly(Redo, 1), 1);
  EXPECT_EQ(Line(1), "AXB");
}

TEST_F(UndoHistory, ZapThenYesThenAltUBringsTheTextBack) {
  Load({"FIRST LINE", "SECOND LINE", "!", "AN MFR LINE"});
  At(2, 4);
  Press(Zap + "y");
  EXPECT_EQ(Line(1), "");
  EXPECT_EQ(Line(4), "");
  Press(Undo);
  EXPECT_EQ(Line(1), "FIRST LINE");
  EXPECT_EQ(Line(4), "AN MFR LINE");
  EXPECT_EQ(console.Row(6, 2, 11), "AN MFR LINE");
  ExpectCursor(2, 4, 1);
}

TEST_F(UndoHistory, AThousandStepsAndMoreAreKept) {
  Load({}, 1);
  constexpr int Steps = 1200;
  for (int k = 0; k < Steps; ++k) Press(std::string("x") + Ext(75));  // the move ends each step
  EXPECT_EQ(PressRepeatedly(Undo, Steps), 0);
  EXPECT_EQ(Line(1), "");
  EXPECT_EQ(PressRepeatedly(Undo, 1), 1);
}

// Undo of a block command brings the block back marked where it was; marks
// set anew since the change stay on their lines.
TEST_F(UndoHistory, TheBlockGoesBackWithTheTextUnlessMarkedAnew) {
  const std::string MarkBegin = "\x0B" "b", MarkEnd = "\x0B" "k";
  Load({"ONE TWO THREE FOUR", "FIVE SIX"});
  At(1, 5);
  Press(MarkBegin);
  At(1, 9);
  Press(MarkEnd);  // "TWO "
  const TextPoint begin{1, 5}, end{1, 9};
  const auto& s = console.Screen();
  const platform::Attribute marked{1, false, 7};
  for (const std::string command : {"\x0B" "y", "\x0B" "v"}) {
    SCOPED_TRACE(command);
    At(2, 6);
    Press(command);
    ASSERT_NE(Line(1), "ONE TWO THREE FOUR");
    Press(Undo);
    EXPECT_EQ(Line(1), "ONE TWO THREE FOUR");
    EXPECT_EQ(Line(2), "FIVE SIX");
    EXPECT_EQ(Editor.BlockBegin, begin);
    EXPECT_EQ(Editor.BlockEnd, end);
    EXPECT_EQ(s.At(6, 3).attribute, marked);
  }
  Press("\x0B" "v");  // to line 2, column 6
  At(1, 1);
  Press(MarkBegin);
  Press(Undo);
  EXPECT_EQ(Line(1), "ONE TWO THREE FOUR");
  EXPECT_EQ(Editor.BlockBegin, (TextPoint{1, 1}));
}

// Every key of the editor but the file dialogs and the end, undo and redo among them.
std::vector<std::string> EditingKeys() {
  std::vector<std::string> pool;
  for (const char* typed : {"a", "b", "q", "7", "3", "!", ".", "1", " ", " ", " ", "\xE4"}) pool.push_back(typed);
  for (int code : {1, 3, 4, 5, 6, 7, 8, 9, 13, 13, 14, 18, 19, 21, 22, 23, 24, 25, 26}) {
    pool.push_back(std::string(1, static_cast<char>(code)));
  }
  for (const char* second : {"b", "k", "c", "v", "y", "h", "B", "K"}) pool.push_back(std::string("\x0B") + second);
  for (const char* second : {"r", "c", "d", "s", "y"}) pool.push_back(std::string("\x11") + second);
  // A search that finds nothing waits for a key: Up, taken whole.
  for (const char* search : {"\x11" "fA\r\r", "\x11" "f\r\r", "\x0C"}) pool.push_back(search + Ext(72));
  for (int scan : {65, 66, 67, 71, 72, 73, 75, 77, 79, 80, 81, 82, 83, 115, 116, 118, 119, 22, 18}) {
    pool.push_back(Ext(static_cast<unsigned char>(scan)));
  }
  pool.push_back(Zap + "y");
  pool.push_back(Zap + "n");
  return pool;
}

// Random edits, then as many undos as keys give back the start text; redo
// as often as undo did something gives back the edited text.
TEST_F(UndoHistory, RandomEditsAreUndoneAndRedoneWhole) {
  std::vector<std::string> paragraphs;
  for (int line = 0; line < 40; ++line) {
    paragraphs.push_back(line % 7 == 0 ? " A NEW PARAGRAPH OF WORDS" : std::string(static_cast<std::size_t>(20 + line % 30), static_cast<char>('A' + line % 26)) + " WORDS OF IT");
  }
  std::vector<std::string> nearlyFull(495, "A LINE THAT GOES ON FROM THE ONE BEFORE IT AND FILLS MOST OF IT");
  struct Case {
    const char* name;
    std::vector<std::string> text;
    int line;
    std::uint32_t seed;
  };
  const Case cases[] = {
      {"a blank text", {}, 1, 1},
      {"paragraphs", paragraphs, 10, 2},
      {"paragraphs again", paragraphs, 30, 3},
      {"a text that reaches line 495", nearlyFull, 480, 4},
  };
  const std::vector<std::string> pool = EditingKeys();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.text, c.text.empty() ? 1 : -1);
    ForgetUndoHistory(Editor);
    At(c.line, 1);
    const TextState start = Snapshot();
    std::mt19937 random(c.seed);
    constexpr int Keys = 1500;
    for (int k = 0; k < Keys; ++k) Press(pool[random() % pool.size()]);
    const TextState edited = Snapshot();

    const int undone = Keys - PressRepeatedly(Undo, Keys);
    ASSERT_EQ(Snapshot(), start);
    EXPECT_EQ(PressRepeatedly(Redo, undone), 0);
    ASSERT_EQ(Snapshot(), edited);
    for (int row = 0; row < 20; ++row) {
      ASSERT_EQ(console.Row(row + 3, 2, 68).substr(0, 68), Editor.EditorLines[Editor.TopLine + row].View());
    }
  }
}

}  // namespace
}  // namespace formix
