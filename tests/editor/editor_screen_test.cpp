/*
 * Checks what the editor draws and how little of it a key draws again. The layout tests load a
 * text, place the cursor and read cells back from the scripted console. The redraw tests plant a
 * '#' that the text does not contain, send keys through HandleNextKey and look whether it
 * survives, since drawing that row again would put the text's own character back.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/editor_state.h"
#include "editor/key_dispatch.h"
#include "editor_fixture.h"
#include "base/message_form.h"

namespace formix {
namespace {

using platform::Attribute;
using testing::ScriptedConsole;

const Attribute Text{7, false, 1};

class EditorScreen : public testing::EditorTest {
 protected:
  // Puts a mark into a text cell that the next key must leave alone.
  static void Mark(int column, int row) {
    // This goes straight to the screen and past Editor, so the text itself keeps its old character
    // in that cell.
    platform::GoTo(column, row);
    platform::Write('#');
  }
  char CellAt(int column, int row) const { return static_cast<char>(console.Screen().At(column, row).character); }
};

TEST_F(EditorScreen, LayoutCellByCell) {
  // Nothing is drawn after Load, so the mode must be set before it to show in row 24.
  Editor.InsertMode = false;
  Load({"FIRST LINE"});
  const auto& s = console.Screen();
  EXPECT_EQ(console.Row(1, 1, 37), "Formix!  Mini Editor                 ");
  EXPECT_EQ(s.At(1, 1).attribute, (Attribute{14, false, 0}));
  EXPECT_EQ(console.Row(1, 38, 38), "Last Line:    Current Line:    Column:");
  EXPECT_EQ(s.At(38, 1).attribute, (Attribute{3, false, 0}));
  EXPECT_EQ(s.At(1, 2).character, 218);
  EXPECT_EQ(s.At(2, 2).character, 196);
  EXPECT_EQ(s.At(69, 2).character, 196);
  EXPECT_EQ(s.At(70, 2).character, 191);
  EXPECT_EQ(s.At(1, 23).character, 192);
  EXPECT_EQ(s.At(70, 23).character, 217);
  for (int row = 3; row <= 22; ++row) {
    EXPECT_EQ(s.At(1, row).character, 179) << row;
    EXPECT_EQ(s.At(70, row).character, 179) << row;
    EXPECT_EQ(s.At(70, row).attribute, (Attribute{2, false, 0})) << row;
    EXPECT_EQ(s.At(2, row).attribute, Text) << row;
    EXPECT_EQ(s.At(69, row).attribute, Text) << row;
  }
  EXPECT_EQ(console.Row(3, 2, 68), PadRight("FIRST LINE", 68));
  const struct {
    int row;
    const char* text;
  } legend[] = {{3, "<F1> for "}, {4, "  Help"},     {6, "Use Arrow"},  {7, " Keys to"},   {8, "mov cursr"},
                {10, "<INS>Mode"}, {11, "<Tab>Addr"}, {13, "<F5>SavFn"}, {14, "<F6>ReadF"}, {15, "<F7>DelLn"},
                {16, "<F8>InsLn"}, {18, " <Alt-X> "}, {19, " to quit"},  {21, " <F10> to"}, {22, "Save/Exit"}};
  for (const auto& entry : legend) EXPECT_EQ(console.Row(entry.row, 71, 9), PadRight(entry.text, 9)) << entry.row;
  // A row without a legend entry is blank up to column 80, one column further than the entries
  // reach.
  EXPECT_EQ(console.Row(5, 71, 10), std::string(10, ' '));
  EXPECT_EQ(s.At(71, 13).attribute, (Attribute{12, false, 0}));
  EXPECT_EQ(s.At(75, 13).attribute, (Attribute{3, false, 0}));
  EXPECT_EQ(s.At(72, 18).attribute, (Attribute{12, false, 0}));
  EXPECT_EQ(console.Row(24, 5, 15), "Mode: Overwrite");
  EXPECT_EQ(s.At(5, 24).attribute, (Attribute{3, false, 0}));
  EXPECT_EQ(s.At(11, 24).attribute, Text);
}

TEST_F(EditorScreen, StatusValuesRightAlignedAndTheCursor) {
  Load({}, 123);
  At(27, 5, 20);
  EXPECT_EQ(console.Row(1, 48, 3), "123");
  EXPECT_EQ(console.Row(1, 65, 3), " 27");
  EXPECT_EQ(console.Row(1, 78, 2), " 5");
  EXPECT_EQ(console.Screen().At(65, 1).attribute, Text);
  EXPECT_EQ(console.Screen().CursorColumn(), 6);
  EXPECT_EQ(console.Screen().CursorRow(), 10);
  Load({}, 7);
  // Column 69 is the place just after a full line of 68 characters; there the cursor stands on the
  // frame, in screen column 70.
  At(1, 69);
  EXPECT_EQ(console.Row(1, 48, 3), "  7");
  EXPECT_EQ(console.Screen().CursorColumn(), 70);
}

TEST_F(EditorScreen, PrefixIndicatorWhileWaiting) {
  console.Type("\x0B");
  // With the second key missing, the wait for it throws, which leaves the screen as the operator
  // sees it between the two keys.
  EXPECT_THROW(HandleNextKey(Editor), testing::KeysExhausted);
  EXPECT_EQ(console.Row(1, 30, 2), "^K");
  EXPECT_EQ(console.Screen().At(30, 1).attribute, Text);
  // The prefix has to be typed again because the exception ended the first command halfway.
  console.Type("\x0Bx");
  HandleNextKey(Editor);
  EXPECT_EQ(console.Row(1, 30, 2), "  ");
  EXPECT_EQ(console.Beeps(), 0);
}

TEST_F(EditorScreen, OneChangedLineRewritesOnlyItsRow) {
  Load({"ABCDEF", "GHIJKL"});
  Editor.InsertMode = true;
  At(1, 3);
  Mark(40, 12);
  // From column 3 of ABCDEF: Z gives ABZCDEF, Del takes the C, Backspace takes the Z, leaving
  // ABDEF with the cursor on D. The overwriting Q further down then gives ABQEF.
  console.Type(std::string("Z") + ScriptedConsole::Extended(83) + "\b");
  for (int key = 0; key < 3; ++key) HandleNextKey(Editor);
  EXPECT_EQ(console.Row(3, 2, 6), "ABDEF ");
  EXPECT_EQ(CellAt(40, 12), '#') << "typing, Del and Backspace redrew the window";
  Editor.InsertMode = false;
  console.Type("Q");
  HandleNextKey(Editor);
  EXPECT_EQ(console.Row(3, 2, 6), "ABQEF ");
  EXPECT_EQ(CellAt(40, 12), '#');
}

TEST_F(EditorScreen, CursorMovesInsideTheWindowWriteOnlyTheStatus) {
  Load({"ONE TWO", "THREE"});
  At(1, 1);
  Mark(40, 12);
  Mark(5, 3);
  // The last key is two characters, ^Q and d, taken by one HandleNextKey call, hence seven calls.
  // The literal is split because d is a hex digit and would otherwise be read as part of the \x11
  // escape.
  console.Type(ScriptedConsole::Extended(80) + ScriptedConsole::Extended(77) + "\x06\x01" +
               ScriptedConsole::Extended(79) + ScriptedConsole::Extended(71) + "\x11" "d");
  for (int key = 0; key < 7; ++key) HandleNextKey(Editor);
  EXPECT_EQ(CellAt(40, 12), '#');
  EXPECT_EQ(CellAt(5, 3), '#');
  // Column 8 is just after the seven characters of ONE TWO.
  ExpectCursor(1, 8);
  EXPECT_EQ(console.Row(1, 78, 2), " 8");
}

}  // namespace
}  // namespace formix
