// The editor under test: a scripted console and an editor holding a given
// text, its screen drawn, the cursor where the test puts it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/key_dispatch.h"
#include "base/message_form.h"
#include "support/scripted_console.h"

namespace formix::testing {

class EditorTest : public ::testing::Test {
 protected:
  EditorTest() { Load({}); }

  // Lines 1 on hold `lines`, LastLine is their count unless given, and the
  // cursor is at line 1, column 1.
  static void Load(const std::vector<std::string>& lines, int lastLine = -1) {
    // The text and cursor start afresh; the mode and the proposed names are
    // the run's, as the console set them up or the test chose them.
    EditorState fresh{};
    fresh.InsertMode = Editor.InsertMode;
    fresh.InsertFileName = Editor.InsertFileName;
    fresh.SaveFileName = Editor.SaveFileName;
    Editor = fresh;
    Editor.BlankLine = MakeEditorLine("");
    Editor.DeletedLine = Editor.BlankLine;
    Editor.EditorLines.Fill(Editor.BlankLine);
    int n = 0;
    for (const std::string& line : lines) Editor.EditorLines.Set(++n, MakeEditorLine(line));
    Editor.LastLine = static_cast<std::int16_t>(lastLine < 0 ? n : lastLine);
    DrawEditorScreen(Editor);
    RedrawText(Editor);
  }
  // Puts the cursor at `line`, `column`; the window starts at `top` (or at
  // the line itself, as far as the last window, when it lies beyond the first).
  static void At(int line, int column, int top = 0) {
    Editor.CurrentLine = static_cast<std::int16_t>(line);
    Editor.CurrentColumn = static_cast<std::int16_t>(column);
    if (top == 0) top = line <= EditorWindowRows ? 1 : std::min(line, EditorLineCapacity - EditorWindowRows + 1);
    Editor.TopLine = static_cast<std::int16_t>(top);
    RedrawText(Editor);
    ShowEditorStatus(Editor);
  }
  // Types `keys` into the editor's key loop, one key after the other.
  void Press(const std::string& keys) {
    console.Type(keys);
    while (console.KeysLeft() > 0) HandleNextKey(Editor);
  }
  // Line `n` without its trailing blanks.
  static std::string Line(int n) {
    std::string text(Editor.EditorLines[n].View());
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  static void ExpectCursor(int line, int column, int top = -1) {
    EXPECT_EQ(Editor.CurrentLine, line);
    EXPECT_EQ(Editor.CurrentColumn, column);
    if (top >= 0) {
      EXPECT_EQ(Editor.TopLine, top);
    }
  }

  ScriptedConsole console;
};

}  // namespace formix::testing
