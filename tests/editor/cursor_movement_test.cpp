#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/cursor_movement.h"
#include "editor_fixture.h"

namespace formix {
namespace {

// The first line, column and top are the start, the new ones the result. LastLine is given apart
// from the text, so a case can claim 40 or 500 lines while all of them are blank.
struct MoveCase {
  const char* name;
  void (*move)(EditorState&);
  std::vector<std::string> text;
  int lastLine;
  int line, column, top;
  int newLine, newColumn, newTop;
};

class CursorMovement : public testing::EditorTest {};

TEST_F(CursorMovement, EdgeCases) {
  const std::string wordAt64 = std::string(63, ' ') + "WORDS";
  const std::string wordTo67 = std::string(63, ' ') + "WORD";
  const MoveCase cases[] = {
      {"Up at the top row scrolls", CursorUp, {}, 1, 30, 5, 30, 29, 5, 29},
      {"Up on line 1 stays", CursorUp, {}, 1, 1, 5, 1, 1, 5, 1},
      {"Down below the text", CursorDown, {}, 1, 5, 5, 1, 6, 5, 1},
      {"Down at the last row scrolls", CursorDown, {}, 1, 20, 5, 1, 21, 5, 2},
      {"Down on line 500 stays", CursorDown, {}, 1, 500, 5, 481, 500, 5, 481},
      {"Right from 68 to 69", CursorRight, {}, 1, 3, 68, 1, 3, 69, 1},
      {"Right from 69 to the next line", CursorRight, {}, 1, 3, 69, 1, 4, 1, 1},
      {"Right from 69 on the last row scrolls", CursorRight, {}, 1, 20, 69, 1, 21, 1, 2},
      {"Right at the end of line 500 stays", CursorRight, {}, 1, 500, 69, 481, 500, 69, 481},
      {"Left from 1 to 68 of the line above", CursorLeft, {}, 1, 3, 1, 1, 2, 68, 1},
      {"Left from 1 at the top row scrolls", CursorLeft, {}, 1, 30, 1, 30, 29, 68, 29},
      {"Left at line 1 column 1 stays", CursorLeft, {}, 1, 1, 1, 1, 1, 1, 1},
      {"PgUp near the top goes to line 1", PageUp, {}, 1, 30, 7, 15, 1, 7, 1},
      {"PgUp moves 20 lines", PageUp, {}, 1, 45, 7, 40, 25, 7, 20},
      {"PgDn moves 20 lines", PageDown, {}, 1, 455, 7, 450, 475, 7, 470},
      {"PgDn near the end shows the last window", PageDown, {}, 1, 470, 7, 461, 500, 7, 481},
      {"Ctrl-Z scrolls with the cursor on the top row", ScrollDownOneLine, {}, 1, 10, 7, 10, 11, 7, 11},
      {"Ctrl-Z keeps the cursor on its line", ScrollDownOneLine, {}, 1, 15, 7, 10, 15, 7, 11},
      {"Ctrl-Z stops at 480", ScrollDownOneLine, {}, 1, 490, 7, 480, 490, 7, 480},
      {"Ctrl-W scrolls back", ScrollUpOneLine, {}, 1, 29, 7, 10, 28, 7, 9},
      {"Ctrl-W at the top stays", ScrollUpOneLine, {}, 1, 5, 7, 1, 5, 7, 1},
      {"Home goes to the top row", TopOfScreen, {}, 1, 15, 7, 10, 10, 1, 10},
      {"End goes to the last row below the text", BottomOfScreen, {}, 1, 15, 7, 10, 29, 1, 10},
      {"Ctrl-Home goes to the top of the message", TopOfMessage, {}, 1, 300, 7, 290, 1, 1, 1},
      {"Ctrl-PgDn with LastLine 5", BottomOfMessage, {}, 5, 1, 7, 1, 6, 1, 1},
      {"Ctrl-PgDn with LastLine 40", BottomOfMessage, {}, 40, 1, 7, 1, 41, 1, 25},
      {"Ctrl-PgDn with LastLine 500", BottomOfMessage, {}, 500, 1, 7, 1, 500, 1, 481},
      {"Ctrl-PgDn with no text", BottomOfMessage, {}, 0, 9, 7, 1, 1, 1, 1},
      {"Ctrl-Left to column 1", StartOfLine, {}, 1, 1, 30, 1, 1, 1, 1},
      {"Ctrl-Right on a blank line", EndOfLine, {""}, 1, 1, 30, 1, 1, 2, 1},
      {"Ctrl-Right with only column 1", EndOfLine, {"A"}, 1, 1, 30, 1, 1, 2, 1},
      {"Ctrl-Right behind the last word", EndOfLine, {"HELLO  WORLD"}, 1, 1, 1, 1, 1, 13, 1},
      {"Ctrl-Right on a full line", EndOfLine, {wordAt64}, 1, 1, 1, 1, 1, 69, 1},
      {"Ctrl-F to the next word", WordRight, {"ONE TWO  THREE"}, 1, 1, 2, 1, 1, 5, 1},
      {"Ctrl-F from the last word to column 1", WordRight, {"ONE TWO", "   INDENTED"}, 2, 1, 5, 1, 2, 1, 1},
      {"Ctrl-F from a word reaching 68", WordRight, {wordAt64, "   NEXT"}, 2, 1, 64, 1, 2, 4, 1},
      {"Ctrl-F from a word reaching 67", WordRight, {wordTo67, "   NEXT"}, 2, 1, 64, 1, 2, 4, 1},
      {"Ctrl-F past the end does nothing", WordRight, {"ONE", "TWO"}, 2, 1, 69, 1, 1, 69, 1},
      {"Ctrl-A to the start of the word", WordLeft, {"ONE TWO  THREE"}, 1, 1, 12, 1, 1, 10, 1},
      {"Ctrl-A from column 2 to the line above", WordLeft, {"FIRST LINE END", "WORD"}, 2, 2, 2, 1, 1, 12, 1},
      {"Ctrl-A to a word at column 1", WordLeft, {"ONE TWO"}, 1, 1, 4, 1, 1, 1, 1},
      {"Ctrl-A to a word at column 3, not the blank before it", WordLeft, {"X WORD"}, 1, 1, 7, 1, 1, 3, 1},
      {"Ctrl-A at line 1 column 1 does nothing", WordLeft, {"ONE"}, 1, 1, 1, 1, 1, 1, 1},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.text, c.lastLine);
    At(c.line, c.column, c.top);
    c.move(Editor);
    ExpectCursor(c.newLine, c.newColumn, c.newTop);
    EXPECT_EQ(Editor.LastLine, c.lastLine);
  }
}

}  // namespace
}  // namespace formix
