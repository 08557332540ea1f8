/*
 * Checks a ScreenModel by writing to it and reading back cells, row text, the cursor and the bell
 * count. Columns and rows count from 1, and a new model starts blank with its cursor at 1,1.
 * Colours set earlier apply to the cells written or cleared after them.
 */
#include "platform/screen_model.h"

#include <gtest/gtest.h>

namespace formix::platform {
namespace {

TEST(ScreenModel, WritesInCurrentColoursAndWrapsAfterColumn80) {
  ScreenModel s;
  // Adding 128 asks for blinking, so 142 is stored as colour 14 with blink set.
  s.SetTextColor(14 + 128);
  s.SetBackground(1);
  s.GoTo(79, 3);
  s.Write("abc");
  EXPECT_EQ(s.At(79, 3).character, 'a');
  EXPECT_EQ(s.At(80, 3).character, 'b');
  EXPECT_EQ(s.At(1, 4).character, 'c');
  EXPECT_EQ(s.At(1, 4).attribute, (Attribute{14, true, 1}));
  EXPECT_EQ(s.CursorColumn(), 2);
  EXPECT_EQ(s.CursorRow(), 4);
}

TEST(ScreenModel, ScrollsPastRow25AndClearsTheNewRowInTheCurrentBackground) {
  ScreenModel s;
  s.GoTo(1, 1);
  s.Write("top");
  s.GoTo(1, 25);
  s.Write("bottom");
  s.SetBackground(1);
  s.EndLine();
  EXPECT_EQ(s.RowText(24, 1, 6), "bottom");
  EXPECT_EQ(s.RowText(1, 1, 3), "   ");
  EXPECT_EQ(s.At(1, 25).attribute.background, 1);
  EXPECT_EQ(s.CursorRow(), 25);
  EXPECT_EQ(s.CursorColumn(), 1);
}

TEST(ScreenModel, ControlBytesActLikeTheDosConsole) {
  ScreenModel s;
  s.Write("reading line 9\rreading line 10");  // a lone carriage return overwrites the row
  EXPECT_EQ(s.RowText(1, 1, 15), "reading line 10");
  // The cursor stands at column 16 after 15 characters. Two backspaces take it to 14 without
  // erasing, so X replaces the 1 and the 0 stays.
  s.Write("\b\bX");
  EXPECT_EQ(s.RowText(1, 1, 15), "reading line X0");
  s.Write(std::string_view("\x1a\x07", 2));
  EXPECT_EQ(s.At(15, 1).character, 26);  // the arrow glyph, not a control
  EXPECT_EQ(s.BellCount(), 1);
  s.WriteGlyph('\r');
  EXPECT_EQ(s.At(16, 1).character, 13);
}

TEST(ScreenModel, ClearAndClearToEndOfLineUseTheCurrentBackground) {
  ScreenModel s;
  s.Write("hello world");
  s.GoTo(6, 1);
  // Columns 6 to 80 turn blue, while column 5 keeps the background it was written in.
  s.SetBackground(1);
  s.ClearToEndOfLine();
  EXPECT_EQ(s.RowText(1, 1, 11), "hello      ");
  EXPECT_EQ(s.At(5, 1).attribute.background, 0);
  EXPECT_EQ(s.At(80, 1).attribute.background, 1);
  EXPECT_EQ(s.CursorColumn(), 6);
  s.SetBackground(0);
  s.Clear();
  EXPECT_EQ(s.At(80, 1).attribute.background, 0);
  EXPECT_EQ(s.CursorColumn(), 1);
  EXPECT_EQ(s.CursorRow(), 1);
}

TEST(ScreenModel, GoToOutsideTheScreenIsIgnoredAndBackspaceStopsAtColumn1) {
  ScreenModel s;
  s.GoTo(10, 5);
  for (auto [column, row] : {std::pair{0, 5}, {81, 5}, {10, 0}, {10, 26}}) s.GoTo(column, row);
  EXPECT_EQ(s.CursorColumn(), 10);
  EXPECT_EQ(s.CursorRow(), 5);
  s.GoTo(1, 5);
  s.Backspace();
  EXPECT_EQ(s.CursorColumn(), 1);
}

}  // namespace
}  // namespace formix::platform
