#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/key_dispatch.h"
#include "editor_fixture.h"
#include "base/message_form.h"

namespace formix {
namespace {

using testing::ScriptedConsole;

std::string Ext(unsigned char scanCode) { return ScriptedConsole::Extended(scanCode); }

struct KeyCase {
  const char* name;
  std::string keys;
  int line, column, top;
  int newLine, newColumn, newTop;
  int beeps;
  std::string firstLine;  // line 1 afterwards (it starts as "ABC", LastLine 1)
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
    testing::ScriptedConsole keys;
    Editor.InsertMode = true;
    Load({"ABC"});
    At(c.line, c.column, c.top);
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
  EXPECT_EQ(console.Row(24, 11, 9), "Insert   ");
}

}  // namespace
}  // namespace formix
