// The editor's dialogs under test: a scripted console, a fresh editor, and a
// temporary working directory that is also the only place files are looked
// for (PATH and the data directory), so no installed file takes part.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/editor_dialogs.h"
#include "editor/editor_state.h"
#include "support/scripted_console.h"
#include "support/temporary_directory.h"

namespace formix::testing {

class DialogTest : public ::testing::Test {
 protected:
  DialogTest() {
    Editor.data = {directory_.Path().string()};
    ClearEditor();
  }

  // The editor as it starts: all lines blank, LastLine 1, the cursor at line 1, column 1.
  static void ClearEditor() {
    // The text and cursor start afresh; the mode and the proposed names are
    // the run's, as the console set them up or the test chose them.
    EditorState fresh{};
    fresh.InsertMode = Editor.InsertMode;
    fresh.InsertFileName = Editor.InsertFileName;
    fresh.SaveFileName = Editor.SaveFileName;
    fresh.data = Editor.data;
    Editor = fresh;
    Editor.BlankLine = MakeEditorLine("");
    Editor.DeletedLine = Editor.BlankLine;
    Editor.EditorLines.Fill(Editor.BlankLine);
    Editor.LastLine = 1;
  }
  // The text from line 1 on; LastLine is its last line.
  static void SetText(const std::vector<std::string>& lines) {
    int n = 0;
    for (const std::string& line : lines) Editor.EditorLines.Set(++n, MakeEditorLine(line));
    Editor.LastLine = static_cast<std::int16_t>(n);
  }
  // Line `n` without its trailing blanks.
  static std::string Line(int n) {
    std::string text(Editor.EditorLines[n].View());
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  void Put(const std::string& file, std::string_view bytes) const { directory_.Put(file, bytes); }
  static std::string Contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  ScriptedConsole console;

 private:
  TemporaryDirectory directory_;
  ScopedEnvironment path_{"PATH", directory_.Path().string()};
};

}  // namespace formix::testing
