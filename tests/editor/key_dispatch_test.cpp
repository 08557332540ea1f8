/*
 * Feeds scripted keystrokes to HandleNextKey and checks what each key does to the shared Editor
 * state. A table runs single keys and two-key commands on a one-line text, comparing cursor,
 * window top, text and beeps; a further test reads the mode word from the screen. The last test
 * fills the text up to its 500 lines and provokes edits that find no room. It compares snapshots
 * of the state around the refused key, then runs undo and redo to show that the history was left
 * alone too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/key_dispatch.h"
#include "editor/undo_history.h"
#include "editor_fixture.h"
#include "base/message_form.h"

namespace formix {
namespace {

using testing::ScriptedConsole;

std::string Ext(unsigned char scanCode) { return ScriptedConsole::Extended(scanCode); }

// One row of the key table: the cursor and window top before, the keys, and what must hold
// afterwards. The text itself is not part of the row, since each one starts from the single line
// "ABC".
struct KeyCase {
  const char* name;
  std::string keys;
  int line, column, top;
  int newLine, newColumn, newTop;
  int beeps;
  std::string firstLine;  // line 1 afterwards (it starts as "ABC", LastLine 1)
  // Rows that end before this field expect one line of text and an editor still running.
  int lastLine = 1;
  bool done = false;
};

class KeyDispatch : public testing::EditorTest {};

TEST_F(KeyDispatch, KeysReachTheirOperations) {
  const KeyCase cases[] = {
      {"Esc only beeps", "\x1B", 1, 2, 1, 1, 2, 1, 1, "ABC"},
      {"unbound control keys beep", "\x02\x0A\x0C\x0F\x10", 1, 2, 1, 1, 2, 1, 5, "ABC"},
      {"Ctrl-T deletes the word right", "\x14", 1, 2, 1, 1, 2, 1, 0, "A"},
      {"Ctrl-T with only blanks to the right beeps", "\x14", 1, 4, 1, 1, 4, 1, 1, "ABC"},
      {"unbound extended keys beep", Ext(60) + Ext(61) + Ext(62) + Ext(30), 1, 2, 1, 1, 2, 1, 4, "ABC"},
      {"Ctrl-K with an unknown key does nothing", "\x0BX", 1, 2, 1, 1, 2, 1, 0, "ABC"},
      {"Ctrl-K before F1 does nothing", "\x0B" + Ext(59), 1, 2, 1, 1, 2, 1, 0, "ABC"},
      {"Ctrl-Q before Right does nothing", "\x11" + Ext(77), 1, 4, 1, 1, 4, 1, 0, "ABC"},
      {"code 127 is refused", "\x7F", 1, 4, 1, 1, 4, 1, 1, "ABC"},
      {"codes above 127 are typed in the form's spelling", "\x82\xE1", 1, 4, 1, 1, 7, 1, 0, "ABCESS"},
      {"a code the form cannot carry is refused", "\xC4", 1, 4, 1, 1, 4, 1, 1, "ABC"},
      {"Ctrl-W scrolls and does not save", "\x17", 40, 2, 21, 39, 2, 20, 0, "ABC"},
      {"Ctrl-End is the bottom of the window", Ext(117), 25, 2, 21, 40, 1, 21, 0, "ABC"},
      {"Ctrl-PgDn is the bottom of the message", Ext(118), 25, 2, 21, 2, 1, 1, 0, "ABC"},
      {"Ctrl-Q C", "\x11" "C", 25, 2, 21, 2, 1, 1, 0, "ABC"},
      {"Ctrl-Q c", "\x11" "c", 25, 2, 21, 2, 1, 1, 0, "ABC"},
      {"Ctrl-Q Ctrl-C", "\x11\x03", 25, 2, 21, 2, 1, 1, 0, "ABC"},
      {"Ctrl-PgUp is the top of the message", Ext(132), 25, 2, 21, 1, 1, 1, 0, "ABC"},
      {"Ctrl-Q Ctrl-Y deletes to the end", "\x11\x19", 1, 2, 1, 1, 2, 1, 0, "A"},
      {"Ctrl-G deletes under the cursor", "\x07", 1, 2, 1, 1, 2, 1, 0, "AC"},
      {"Ctrl-S and Ctrl-D move", "\x13\x13\x04", 1, 3, 1, 1, 2, 1, 0, "ABC"},
      {"Ctrl-E and Ctrl-X move", "\x05\x18\x18", 5, 3, 1, 6, 3, 1, 0, "ABC"},
      {"Ctrl-R and Ctrl-C page", "\x03\x03\x12", 5, 3, 1, 25, 3, 21, 0, "ABC"},
      {"Ctrl-Z scrolls down", "\x1A", 5, 3, 5, 6, 3, 6, 0, "ABC"},
      {"Ctrl-Y and Ctrl-U delete and recall", "\x19\x15\x15", 1, 3, 1, 1, 1, 1, 0, "ABC", 2},
      {"Ctrl-N opens a line", "\x0E", 1, 3, 1, 1, 1, 1, 0, "", 2},
      {"Ctrl-I is Tab", "\x09", 1, 20, 1, 2, 15, 1, 0, "ABC"},
      {"Ctrl-M is Enter", "\x0D", 1, 2, 1, 2, 1, 1, 0, "A", 2},
      {"Ctrl-H is Backspace", "\x08", 1, 2, 1, 1, 1, 1, 0, "BC"},
      {"F10 leaves", Ext(68), 1, 2, 1, 1, 2, 1, 0, "ABC", 1, true},
      {"Ctrl-K D leaves", "\x0B" "d", 1, 2, 1, 1, 2, 1, 0, "ABC", 1, true},
      {"Ctrl-K Ctrl-D leaves", "\x0B\x04", 1, 2, 1, 1, 2, 1, 0, "ABC", 1, true},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new console for each row starts the beep count at zero, so it can be compared directly
    // with the row's number.
    testing::ScriptedConsole keys;
    // Editor is shared between the rows, so the mode is set anew each time; the Enter row splits
    // "ABC" and depends on it.
    Editor.InsertMode = true;
    Load({"ABC"});
    At(c.line, c.column, c.top);
    // The whole script is queued first and the loop runs until it is used up, so a row may hold
    // several commands or a command that takes a second key.
    keys.Type(c.keys);
    while (keys.KeysLeft() > 0) HandleNextKey(Editor);
    ExpectCursor(c.newLine, c.newColumn, c.newTop);
    EXPECT_EQ(keys.Beeps(), c.beeps);
    EXPECT_EQ(Line(1), c.firstLine);
    EXPECT_EQ(Editor.EditorDone, c.done);
    EXPECT_EQ(Editor.LastLine, c.lastLine);
  }
}

TEST_F(KeyDispatch, InsAndCtrlVToggleTheMode) {
  Editor.InsertMode = true;
  console.Type(Ext(82));
  HandleNextKey(Editor);
  EXPECT_FALSE(Editor.InsertMode);
  EXPECT_EQ(console.Row(24, 11, 9), "Overwrite");
  console.Type("\x16");
  HandleNextKey(Editor);
  EXPECT_TRUE(Editor.InsertMode);
  // The word is padded to nine columns, which wipes the tail of the longer "Overwrite".
  EXPECT_EQ(console.Row(24, 11, 9), "Insert   ");
}

// Everything of the editor that an edit refused for want of room must leave
// as it was.
struct EditorSnapshot {
  std::vector<EditorLine> lines;
  int lastLine, line, column, top;
  TextPoint blockBegin, blockEnd;
  bool blockHidden, insertMode;
  EditorLine deletedLine;
  // The defaulted comparison covers each member, so a field added here is compared without further
  // work, but SnapshotOf must fill it too.
  friend bool operator==(const EditorSnapshot&, const EditorSnapshot&) = default;
};

EditorSnapshot SnapshotOf(const EditorState& e) {
  // The values are matched to the members by position, so this order must follow the declarations
  // in EditorSnapshot.
  return {{e.EditorLines.begin(), e.EditorLines.end()}, e.LastLine, e.CurrentLine, e.CurrentColumn, e.TopLine,
          e.BlockBegin, e.BlockEnd, e.BlockHidden, e.InsertMode, e.DeletedLine};
}

// An edit that finds no room below line 500 is refused whole, also after
// it has changed part of the text: the editor stands as before it, the
// window shows that, and undo and redo go on from the change before it.
TEST_F(KeyDispatch, AnEditWithNoRoomLeavesTheEditorAndItsUndoAsTheyWere) {
  // 30 + 1 + 37 makes 68 columns, so one more character on any line sends a word down the whole
  // paragraph.
  const std::vector<std::string> paragraph(500, std::string(30, 'A') + " " + std::string(37, 'B'));  // every line full
  // The leading blank keeps a line from continuing the one above. With 495 lines there are five
  // free, while the paste holds six line breaks.
  const std::vector<std::string> paragraphs(495, " LINE");  // each a paragraph of its own
  std::vector<std::string> calls(500, " LINE");
  calls[0] = "CALL";
  calls[1] = std::string(60, 'A') + " CALL";  // the second replacement pushes a line past 500
  struct Case {
    const char* name;
    // A reference, so the table does not copy 500 lines per row; the vectors must be declared
    // before the table and outlive it.
    const std::vector<std::string>& text;
    int line, column;
    std::string paste;  // pasted first
    std::string keys;
  };
  const Case cases[] = {
      {"a typed character", paragraph, 3, 5, "", "q"},
      {"Enter", paragraph, 3, 5, "", "\r"},
      {"F8", paragraph, 3, 5, "", Ext(66)},
      {"a block copy", paragraph, 3, 5, "", "\x0B" "c"},
      {"a block move", paragraph, 3, 5, "", "\x0B" "v"},
      {"a paste whose sixth line finds no room", paragraphs, 1, 3, "ONE\rTWO\rTHREE\rFOUR\rFIVE\rSIX\rSEVEN", " "},
      {"a replace of every hit, the second one too long", calls, 1, 1, "", "\x11" "acall\rcall sign\rgn\r "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor.InsertMode = true;
    Load(c.text);
    ForgetUndoHistory(Editor);
    At(10, 3);
    // Taken before the Ctrl-G below, this is the text that one undo must bring back.
    const EditorSnapshot start = SnapshotOf(Editor);
    Press("\x07");  // a change to undo afterwards
    At(1, 1);
    Press("\x0B" "b");
    At(1, 5);
    Press("\x0B" "k");
    At(c.line, c.column);
    const EditorSnapshot before = SnapshotOf(Editor);
    // This console serves all rows, so the beeps are counted from here.
    const int beeps = console.Beeps();
    if (!c.paste.empty()) console.Paste(c.paste);
    Press(c.keys);
    EXPECT_EQ(console.Beeps(), beeps + 1);
    ASSERT_TRUE(SnapshotOf(Editor) == before);
    // Window row 0 shows line TopLine at screen row 3, with the text from screen column 2.
    for (int row = 0; row < EditorWindowRows; ++row) {
      EXPECT_EQ(console.Row(row + 3, 2, 68), Editor.EditorLines[Editor.TopLine + row].View()) << "row " << row + 3;
    }
    Press(Ext(22));  // Alt-U
    EXPECT_EQ(SnapshotOf(Editor).lines, start.lines);
    ExpectCursor(10, 3);
    // Redo must bring the Ctrl-G back and nothing of the refused edit, which gives the text as it
    // stood just before that edit.
    Press(Ext(18));  // Alt-E
    EXPECT_EQ(SnapshotOf(Editor).lines, before.lines);
  }
}

}  // namespace
}  // namespace formix
