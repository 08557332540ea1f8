// A long random stream of every key the editor knows (the dialogs aside)
// keeps the editor's invariants after every key, never touches a line past
// 500, notes every line it changes, and keeps the screen showing exactly
// the text and the status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "editor/block_commands.h"
#include "editor/editor.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/key_dispatch.h"
#include "editor/undo_history.h"
#include "editor_fixture.h"
#include "base/message_form.h"

namespace formix {
namespace {

using testing::ScriptedConsole;

std::string Ext(unsigned char scanCode) { return ScriptedConsole::Extended(scanCode); }

// Every key but those that open a dialog (F1, F5, F6, Alt-X, Alt-Z, Ctrl-K W,
// R, Q and Ctrl-Q F) or leave the editor.
std::vector<std::string> KeyPool() {
  std::vector<std::string> pool;
  for (const char* typed : {"a", "Q", "7", "3", "!", ".", "z", "1", "\x7F", "\xE4"}) pool.push_back(typed);
  for (int blanks = 0; blanks < 6; ++blanks) pool.push_back(" ");
  for (int letters = 0; letters < 12; ++letters) pool.push_back(std::string(1, static_cast<char>('A' + letters)));
  for (int code = 1; code < 32; ++code) {
    if (code != 11 && code != 17) pool.push_back(std::string(1, static_cast<char>(code)));
  }
  for (int enter = 0; enter < 3; ++enter) pool.push_back("\r");
  for (const char* second : {"x", "X", "\x18", "Z", "b", "k", "K", "c", "v", "y", "h"}) {
    pool.push_back(std::string("\x0B") + second);
  }
  pool.push_back("\x0B" + Ext(59));
  for (const char* second : {"r", "C", "\x05", "x", "D", "s", "\x19", "y", "Z"}) pool.push_back(std::string("\x11") + second);
  pool.push_back("\x11" + Ext(72));
  for (int scan : {65, 66, 67, 71, 72, 73, 75, 77, 79, 80, 81, 82, 83, 115, 116, 117, 118, 119, 132, 60, 30, 22, 18}) {
    pool.push_back(Ext(static_cast<unsigned char>(scan)));
  }
  return pool;
}

int NonBlanks(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return c != ' '; }));
}

int NonBlanksInText(const EditorState& e) {
  int count = 0;
  for (const EditorLine& line : e.EditorLines) count += NonBlanks(line.View());
  return count;
}

class RandomKeys : public testing::EditorTest {
 protected:
  // ^K C puts in every character of the block or nothing, ^K V moves every
  // one of them, ^K Y takes out every one: none is lost on the way.
  void ExpectBlockWhole(const std::string& key, int nonBlanksBefore, int blockNonBlanks) {
    if (key.size() != 2 || key[0] != '\x0B') return;  // Ctrl-K
    const int change = NonBlanksInText(Editor) - nonBlanksBefore;
    switch (key[1]) {
      case 'c': ASSERT_TRUE(change == 0 || change == blockNonBlanks) << Describe(key) << " changed " << change; break;
      case 'v': ASSERT_EQ(change, 0) << Describe(key); break;
      case 'y': ASSERT_TRUE(change == 0 || change == -blockNonBlanks) << Describe(key) << " changed " << change; break;
      default: break;
    }
  }

  void ExpectInvariants(const std::string& key) {
    const EditorState& e = Editor;
    ASSERT_GE(e.TopLine, 1) << Describe(key);
    ASSERT_LE(e.TopLine, 481) << Describe(key);
    ASSERT_LE(e.TopLine, e.CurrentLine) << Describe(key);
    ASSERT_LE(e.CurrentLine, e.TopLine + 19) << Describe(key);
    ASSERT_LE(e.CurrentLine, 500) << Describe(key);
    ASSERT_GE(e.CurrentColumn, 1) << Describe(key);
    ASSERT_LE(e.CurrentColumn, 69) << Describe(key);
    ASSERT_GE(e.LastLine, 0) << Describe(key);
    ASSERT_LE(e.LastLine, 500) << Describe(key);
    for (int row = 0; row < 20; ++row) {
      ASSERT_EQ(console.Row(row + 3, 2, 68),
          e.EditorLines[e.TopLine + row].View()) << Describe(key) << " row " << row + 3;
    }
    ASSERT_EQ(console.Row(1, 48, 3), RightAligned(e.LastLine, 3)) << Describe(key);
    ASSERT_EQ(console.Row(1, 65, 3), RightAligned(e.CurrentLine, 3)) << Describe(key);
    ASSERT_EQ(console.Row(1, 78, 2), RightAligned(e.CurrentColumn, 2)) << Describe(key);
    ASSERT_EQ(console.Row(1, 30, 2), "  ") << Describe(key);
    ASSERT_EQ(console.Row(24, 11, 9), Editor.InsertMode ? "Insert   " : "Overwrite") << Describe(key);
    ASSERT_EQ(console.Screen().CursorColumn(), e.CurrentColumn + 1) << Describe(key);
    ASSERT_EQ(console.Screen().CursorRow(), e.CurrentLine - e.TopLine + 3) << Describe(key);
  }
  // What the key changed was noted as it stood: the text as it was when the
  // key began reads back from the editor as the copy taken then, and the
  // last line with text is the one a count from the end finds.
  void ExpectChangesNoted(const std::string& key, const std::vector<EditorLine>& before) {
    const PriorText atStart = KeyStartText(Editor);
    int firstChanged = 0;
    const bool unchanged = std::memcmp(&*Editor.EditorLines.begin(), before.data(), before.size() * sizeof(EditorLine)) == 0;
    for (int n = 1; n <= EditorLineCapacity && !unchanged; ++n) {
      const EditorLine& was = before[static_cast<std::size_t>(n - 1)];
      if (Editor.EditorLines[n] == was) continue;
      if (firstChanged == 0) firstChanged = n;
      ASSERT_EQ(atStart[n], was) << Describe(key) << " line " << n;
    }
    ASSERT_EQ(atStart.FirstChanged(), firstChanged) << Describe(key);
    int extent = EditorLineCapacity;
    while (extent >= 1 && IsBlankLine(Editor.EditorLines[extent])) --extent;
    ASSERT_EQ(Editor.EditorLines.Extent(), extent) << Describe(key);
  }
  std::string Describe(const std::string& key) const {
    std::string codes;
    for (unsigned char c : key) codes += std::to_string(c) + " ";
    return "after key " + std::to_string(keysDone_) + " (" + codes + ")";
  }

  void RunKeys(std::uint32_t seed, int count) {
    const std::vector<std::string> pool = KeyPool();
    std::mt19937 random(seed);
    ShowEditorStatus(Editor);
    for (keysDone_ = 0; keysDone_ < count; ++keysDone_) {
      const std::string& key = pool[random() % pool.size()];
      const bool blockCommand = key.size() == 2 && key[0] == '\x0B';  // Ctrl-K
      const int nonBlanksBefore = blockCommand ? NonBlanksInText(Editor) : 0;
      int blockNonBlanks = 0;
      if (blockCommand && BlockIsMarked(Editor)) {
        for (const std::string& piece : BlockText(Editor)) blockNonBlanks += NonBlanks(piece);
      }
      linesBefore_.assign(Editor.EditorLines.begin(), Editor.EditorLines.end());
      console.Type(key);
      HandleNextKey(Editor);
      if (console.KeysLeft() == 0) ExpectChangesNoted(key, linesBefore_);
      while (console.KeysLeft() > 0) HandleNextKey(Editor);
      if (blockCommand) ExpectBlockWhole(key, nonBlanksBefore, blockNonBlanks);
      ExpectInvariants(key);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }

  // F10 and the store afterwards: the body has no blank line and at most 400
  // lines (or the program stopped), the MFR at most 100.
  void ExpectHandOver() {
    console.Type(ScriptedConsole::Extended(68));
    HandleNextKey(Editor);
    ASSERT_TRUE(Editor.EditorDone);
    console.Type("x\x1B");
    std::optional<Message> handed;
    const int exit = testing::ExitCodeOf([&handed] { handed = HandEditorText(Editor); });
    ASSERT_TRUE(exit == -1 || exit == 0);
    if (exit == 0) return;
    ASSERT_TRUE(handed.has_value());
    ASSERT_LE(handed->body.size(), 400u);
    ASSERT_LE(handed->mfr.size(), 100u);
    for (const MessageLine& line : handed->body) {
      ASSERT_EQ(line.Length(), 68u);
      ASSERT_NE(line.View().find_first_not_of(' '), std::string_view::npos);
    }
  }

  int keysDone_ = 0;
  std::vector<EditorLine> linesBefore_;
};

TEST_F(RandomKeys, FromABlankText) {
  Editor.InsertMode = true;
  Load({}, 1);
  ForgetUndoHistory(Editor);
  RunKeys(20240611, 30000);
  ExpectHandOver();
}

TEST_F(RandomKeys, FromAFull500LineText) {
  // Every line full and continuing the paragraph, so that wrapping runs into line 500.
  std::vector<std::string> text;
  for (int line = 0; line < 500; ++line) text.push_back(std::string(30, static_cast<char>('A' + line % 26)) + " WORDS OF A PARAGRAPH THAT FILLS IT");
  Load(text);
  At(490, 1);
  ForgetUndoHistory(Editor);
  RunKeys(17760704, 30000);
  ExpectHandOver();
}

}  // namespace
}  // namespace formix
