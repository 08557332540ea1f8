/*
 * Types block commands into the editor's key loop on a loaded text and checks the lines, LastLine,
 * the marks, the cursor, the beeps and the screen colours. The state lives in the shared Editor,
 * so cases begin with Load, which also drops the marks. Marking moves the cursor, so the order is
 * Load, MarkBlock, At for the place of the command, then Press. Line cuts trailing blanks; the
 * refusal tests compare the stored lines whole instead.
 */
#include <gtest/gtest.h>

#include <sstream>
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

using platform::Attribute;

// Each literal is split after \x0B because b and c are hex digits and would otherwise be read as
// part of the escape.
const std::string MarkBegin = "\x0B" "b", MarkEnd = "\x0B" "k", Copy = "\x0B" "c", Move = "\x0B" "v",
                  Delete = "\x0B" "y", Hide = "\x0B" "h";

class BlockCommands : public testing::EditorTest {
 protected:
  // Load copies InsertMode into the fresh state, so the mode set here lasts through later loads
  // until a test changes it.
  BlockCommands() {
    Editor.InsertMode = true;
    ForgetUndoHistory(Editor);
  }
  // Marks the block from line, column up to endLine, endColumn.
  void MarkBlock(int line, int column, int endLine, int endColumn) {
    // The end is exclusive: 1, 5 to 1, 11 on "THE QUICK BROWN FOX" marks columns 5 to 10, "QUICK "
    // with its blank. The cursor is left at the end mark.
    At(line, column);
    Press(MarkBegin);
    At(endLine, endColumn);
    Press(MarkEnd);
  }
  std::vector<std::string> Lines(int count) const {
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n) lines.push_back(Line(n));
    return lines;
  }
  // Drops line ends and runs of blanks, so texts wrapped differently compare equal when their
  // words and order agree.
  static std::vector<std::string> Words(const std::vector<std::string>& lines) {
    std::vector<std::string> words;
    for (const std::string& line : lines) {
      std::istringstream in(line);
      for (std::string word; in >> word;) words.push_back(word);
    }
    return words;
  }
};

const std::vector<std::string> Fox = {"THE QUICK BROWN FOX", "JUMPS OVER THE DOG", " NEW PARAGRAPH HERE"};

TEST_F(BlockCommands, CopyMoveAndDeleteKeepEveryOtherCharacter) {
  struct Case {
    const char* name;
    int line, column, endLine, endColumn;  // the block
    int atLine, atColumn;                  // the cursor for the command
    std::string command;
    std::vector<std::string> text;  // afterwards, from line 1
    int lastLine;
    TextPoint begin, end, cursor;  // the block and the cursor afterwards
  };
  const Case cases[] = {
      {"a copy goes in at the cursor and becomes the block", 1, 5, 1, 11, 2, 1, Copy,
       {"THE QUICK BROWN FOX", "QUICK JUMPS OVER THE DOG", " NEW PARAGRAPH HERE"}, 3, {2, 1}, {2, 7}, {2, 1}},
      {"a copy of two lines opens a line", 1, 11, 2, 7, 3, 1, Copy,
       {"THE QUICK BROWN FOX", "JUMPS OVER THE DOG", "BROWN FOX", "JUMPS  NEW PARAGRAPH HERE"}, 4, {3, 1}, {4, 7},
       {3, 1}},
      {"a move forward", 1, 5, 1, 11, 2, 7, Move,
       {"THE BROWN FOX", "JUMPS QUICK OVER THE DOG", " NEW PARAGRAPH HERE"}, 3, {2, 7}, {2, 13}, {2, 7}},
      {"a move backward", 2, 7, 2, 12, 1, 5, Move,
       {"THE OVER QUICK BROWN FOX", "JUMPS THE DOG", " NEW PARAGRAPH HERE"}, 3, {1, 5}, {1, 10}, {1, 5}},
      {"a move to the end of the paragraph", 1, 1, 1, 5, 2, 20, Move,
       {"QUICK BROWN FOX", "JUMPS OVER THE DOG THE", " NEW PARAGRAPH HERE"}, 3, {2, 20}, {2, 24}, {2, 20}},
      {"a delete across a line end joins what is left", 1, 11, 2, 7, 1, 1, Delete,
       {"THE QUICK OVER THE DOG", " NEW PARAGRAPH HERE", ""}, 2, {}, {}, {1, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(Fox);
    MarkBlock(c.line, c.column, c.endLine, c.endColumn);
    At(c.atLine, c.atColumn);
    Press(c.command);
    EXPECT_EQ(Lines(static_cast<int>(c.text.size())), c.text);
    EXPECT_EQ(Editor.LastLine, c.lastLine);
    EXPECT_EQ(Editor.BlockBegin, c.begin);
    EXPECT_EQ(Editor.BlockEnd, c.end);
    ExpectCursor(c.cursor.line, c.cursor.column);
    // The console counts over the whole test, so zero here means that no earlier case beeped
    // either.
    EXPECT_EQ(console.Beeps(), 0);
  }
}

// Copied text is wrapped into its paragraph as typing wraps it: every word
// kept in order, and no line could have taken the first word of the next.
TEST_F(BlockCommands, CopiedTextIsReflowedIntoTheParagraph) {
  const std::vector<std::string> text = {
      "NOW IS THE TIME FOR ALL GOOD MEN TO COME TO THE AID OF THEIR PARTY",
      "AND THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG WHILE IT SLEEPS ON",
      "THE PORCH OF THE HOUSE.",
      " NEXT",
  };
  Load(text);
  MarkBlock(1, 1, 2, 49);  // up to and with "DOG "
  // This point lies inside the marked block: a copy is allowed there, while a move into the block
  // is refused.
  At(2, 5);                // before "THE QUICK"
  Press(Copy);
  ASSERT_EQ(console.Beeps(), 0);

  std::vector<std::string> paragraph;
  int line = 1;
  // The loop ends with line at the number of " NEXT", which must also be LastLine.
  for (; Line(line) != " NEXT"; ++line) paragraph.push_back(Line(line));
  std::vector<std::string> expected = Words(text);
  expected.pop_back();  // " NEXT"
  const std::vector<std::string> copied = Words({text[0], text[1].substr(0, 48)});
  expected.insert(expected.begin() + 17, copied.begin(), copied.end());
  EXPECT_EQ(Words(paragraph), expected);
  for (std::size_t k = 0; k + 1 < paragraph.size(); ++k) {
    const std::string next = Words({paragraph[k + 1]}).front();
    // The 1 is the blank between the words. A line of 62 characters before "SLEEPS" gives 62 + 1 +
    // 6 = 69, over the 68 columns, so the break is right; with 61 the word would have fitted. The
    // last line of the paragraph is exempt.
    EXPECT_GT(paragraph[k].size() + 1 + next.size(), 68u) << "line " << k + 1 << " could hold " << next;
  }
  EXPECT_EQ(Editor.LastLine, line);
}

// A block that fits on its line can still push the paragraph below past
// line 500: that copy is refused as well, and no character goes.
TEST_F(BlockCommands, ACopyWhoseParagraphWouldPassLine500IsRefused) {
  Load(std::vector<std::string>(500, std::string(30, 'W') + " " + std::string(36, 'X')));
  MarkBlock(1, 1, 1, 6);
  At(3, 1);
  const EditorState before = Editor;
  Press(Copy);
  EXPECT_EQ(console.Beeps(), 1);
  for (int n = 1; n <= 500; ++n) ASSERT_EQ(Editor.EditorLines[n], before.EditorLines[n]) << "line " << n;
}

TEST_F(BlockCommands, WhatCannotBeDoneIsRefusedWithABeepAndChangesNothing) {
  struct Case {
    const char* name;
    std::string keys;  // after the block is marked
    int atLine, atColumn;
  };
  std::vector<std::string> full(499, "A LINE OF ITS OWN");
  full.insert(full.begin(), "BLOCK TEXT");
  full[1] = "SECOND LINE";
  const Case cases[] = {
      {"a copy past line 500", Copy, 3, 1},
      {"a move into the block itself", Move, 1, 4},
      {"a hidden block", Hide + Copy, 3, 1},
      {"a hidden block is not deleted", Hide + Delete, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(full);
    MarkBlock(1, 1, 2, 7);
    At(c.atLine, c.atColumn);
    const EditorState before = Editor;
    const int beeps = console.Beeps();
    Press(c.keys);
    // Exactly one more beep: in the hidden cases Hide itself must stay silent and only the command
    // after it is refused.
    EXPECT_EQ(console.Beeps(), beeps + 1);
    for (int n = 1; n <= 500; ++n) ASSERT_EQ(Editor.EditorLines[n], before.EditorLines[n]) << "line " << n;
    EXPECT_EQ(Editor.LastLine, before.LastLine);
  }
  // Without any block marked the commands only beep.
  Load(Fox);
  // Load has replaced the whole state, so the marks of the last case are gone and each of the
  // three commands beeps once.
  const int beeps = console.Beeps();
  Press(Copy + Move + Delete);
  EXPECT_EQ(console.Beeps(), beeps + 3);
  EXPECT_EQ(Lines(3), Fox);
}

TEST_F(BlockCommands, TheMarksStayOnTheirTextWhileItIsEdited) {
  struct Case {
    const char* name;
    bool insertMode;
    int line, column;
    std::string keys;
    TextPoint begin, end;
  };
  const std::string F8 = testing::ScriptedConsole::Extended(66);
  const Case cases[] = {
      {"typing before the block carries its first word on", true, 1, 1, "abc", {2, 1}, {2, 10}},
      {"a blank typed before the block", true, 1, 60, " ", {1, 65}, {2, 6}},
      {"typing inside the block", true, 2, 2, "xx", {1, 64}, {2, 8}},
      {"typing after the block", true, 2, 10, "xx", {1, 64}, {2, 6}},
      {"overwriting keeps the columns", false, 1, 1, "abc", {1, 64}, {2, 6}},
      {"a line opened above", true, 1, 1, F8, {2, 64}, {3, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load({"THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG AND RUNS AWAY INTO THE", "WOODS BEYOND THE RIVER.", " NEXT"});
    MarkBlock(1, 64, 2, 6);  // "THE" and "WOODS"
    Editor.InsertMode = c.insertMode;
    At(c.line, c.column);
    Press(c.keys);
    EXPECT_EQ(Editor.BlockBegin, c.begin);
    EXPECT_EQ(Editor.BlockEnd, c.end);
    const auto& s = console.Screen();
    EXPECT_EQ(s.At(c.begin.column + 1, c.begin.line + 2).attribute, (Attribute{1, false, 7}));
    EXPECT_EQ(s.At(c.end.column + 1, c.end.line + 2).attribute, (Attribute{7, false, 1}));
  }
}

// The marks stay on their characters through every kind of edit, so that
// the block commands afterwards act on the characters that were marked.
TEST_F(BlockCommands, EveryEditLeavesTheMarksOnTheMarkedCharacters) {
  using testing::ScriptedConsole;
  const std::string Del = ScriptedConsole::Extended(83), F7 = ScriptedConsole::Extended(65),
                    F8 = ScriptedConsole::Extended(66), F9 = ScriptedConsole::Extended(67),
                    AltZ = ScriptedConsole::Extended(44), AltU = ScriptedConsole::Extended(22);
  // The block fills columns 4 to 15, with a blank on either side. Deleting it unedited would leave
  // "TO  LONDON UK" with two blanks, so a mark that slipped by one column shows as a stray letter
  // or a lost blank. Delete works from the marks, wherever the cursor is.
  struct Case {
    const char* name;
    bool insertMode;
    int line, column;  // the cursor for the edit
    std::string edit;
    int atLine, atColumn;  // the cursor for the block command
    std::string command;
    std::vector<std::string> text;  // afterwards, from line 1
  };
  // "CINCUSNAVEUR" on line 2 is the block.
  const Case cases[] = {
      {"Del before the block", true, 2, 1, Del, 1, 1, Delete, {"FROM HQ", "O  LONDON UK", " NEXT"}},
      {"Del of the block's first character", true, 2, 4, Del, 1, 1, Delete, {"FROM HQ", "TO  LONDON UK", " NEXT"}},
      {"Del just behind the block", true, 2, 16, Del, 1, 1, Delete, {"FROM HQ", "TO LONDON UK", " NEXT"}},
      {"Backspace inside the block", true, 2, 6, "\b", 1, 1, Delete, {"FROM HQ", "TO  LONDON UK", " NEXT"}},
      {"Tab before the block", true, 2, 1, "\t", 1, 1, Delete, {"FROM HQ", "              TO  LONDON UK", " NEXT"}},
      {"Enter inside the block", true, 2, 10, "\r", 1, 1, Delete, {"FROM HQ", "TO  LONDON UK", " NEXT"}},
      {"Enter on the block's line before it", true, 2, 3, "\r", 1, 1, Delete,
       {"FROM HQ", "TO", "  LONDON UK", " NEXT"}},
      {"a join of the block's line to the line above", true, 2, 1, "\b", 1, 1, Delete,
       {"FROM HQ TO  LONDON UK", " NEXT", ""}},
      {"typing before the block", true, 2, 1, "xy", 1, 1, Delete, {"FROM HQ", "XYTO  LONDON UK", " NEXT"}},
      {"overwriting inside the block", false, 2, 5, "xy", 1, 1, Delete, {"FROM HQ", "TO  LONDON UK", " NEXT"}},
      {"Ctrl-Q Y inside the block", true, 2, 10, "\x11y", 1, 1, Delete, {"FROM HQ", "TO", " NEXT"}},
      {"F7 above the block", true, 1, 1, F7, 1, 1, Delete, {"TO  LONDON UK", " NEXT", ""}},
      {"F8 above the block", true, 2, 1, F8, 1, 1, Delete, {"FROM HQ", "", "TO  LONDON UK", " NEXT"}},
      {"F9 above the block", true, 2, 1, F9, 1, 1, Delete, {"FROM HQ", "", "TO  LONDON UK", " NEXT"}},
      {"the block's line deleted and recalled is no block", true, 2, 1, F7 + F9, 1, 1, Delete,
       {"FROM HQ", "TO CINCUSNAVEUR LONDON UK", " NEXT"}},
      {"a zap leaves no block", true, 1, 1, AltZ + "y", 1, 1, Delete, {"", "", ""}},
      {"an edit undone puts the marks back", true, 2, 1, Del + AltU, 1, 1, Delete,
       {"FROM HQ", "TO  LONDON UK", " NEXT"}},
      {"a copy after Del before the block", true, 2, 1, Del, 3, 1, Copy,
       {"FROM HQ", "O CINCUSNAVEUR LONDON UK", "CINCUSNAVEUR NEXT"}},
      {"a move after Enter before the block", true, 2, 3, "\r", 1, 1, Move,
       {"CINCUSNAVEURFROM HQ", "TO", "  LONDON UK", " NEXT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load({"FROM HQ", "TO CINCUSNAVEUR LONDON UK", " NEXT"});
    MarkBlock(2, 4, 2, 16);
    Editor.InsertMode = c.insertMode;
    At(c.line, c.column);
    Press(c.edit);
    // Only the edit runs in the mode of the case; the block command is carried out in insert mode
    // each time.
    Editor.InsertMode = true;
    At(c.atLine, c.atColumn);
    Press(c.command);
    EXPECT_EQ(Lines(static_cast<int>(c.text.size())), c.text);
  }
}

TEST_F(BlockCommands, TheMarkedTextShowsInReverseUntilHidden) {
  Load(Fox);
  MarkBlock(1, 11, 2, 6);  // "BROWN FOX" and "JUMPS"
  // A reference, so the checks after each Press read the screen as it then stands.
  const auto& s = console.Screen();
  const Attribute text{7, false, 1}, marked{1, false, 7};
  EXPECT_EQ(s.At(11, 3).attribute, text);    // column 10 of line 1
  EXPECT_EQ(s.At(12, 3).attribute, marked);  // column 11
  // Screen column 69 is text column 68: the marking runs on over the blanks behind "FOX", which
  // ends at column 19.
  EXPECT_EQ(s.At(69, 3).attribute, marked);  // to the end of the line
  EXPECT_EQ(s.At(6, 4).attribute, marked);   // column 5 of line 2
  EXPECT_EQ(s.At(7, 4).attribute, text);
  EXPECT_EQ(console.Row(3, 2, 19), "THE QUICK BROWN FOX");
  Press(Hide);
  EXPECT_EQ(s.At(12, 3).attribute, text);
  // Hide toggles and keeps the marks, so a second press brings the same block back.
  Press(Hide);
  EXPECT_EQ(s.At(12, 3).attribute, marked);
  // Typing inside the block keeps the marking on the typed character.
  Editor.InsertMode = false;
  At(1, 12);
  Press("x");
  EXPECT_EQ(console.Row(3, 2, 19), "THE QUICK BXOWN FOX");
  EXPECT_EQ(s.At(13, 3).attribute, marked);
}

}  // namespace
}  // namespace formix
