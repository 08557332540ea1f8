/*
 * Checks the round trip between the stored message and the editor's lines. The fixture's store
 * holds a body and an MFR; the editor shows them as one text with a "!" line between, and the
 * hand-over splits that text at the first "!" line again. Keys are queued on the scripted console
 * before the call that reads them, because the editor, the warnings and the save dialog take them
 * in order. The tests cover the limits of 500 editor lines, 400 body lines and 100 MFR lines, and
 * what remains in the store when a hand-over is refused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/editor_state.h"
#include "editor_fixture.h"
#include "support/temporary_directory.h"
#include "base/message_form.h"

namespace formix {
namespace {

using Lines = std::vector<std::string>;
using platform::Attribute;
using testing::ScriptedConsole;

// Leaves the editor and brings up the save dialog, so the key queued after it answers that dialog:
// Esc goes on without writing a file.
const std::string F10 = ScriptedConsole::Extended(68);

Lines Numbered(const char* prefix, int count) {
  Lines lines;
  for (int i = 1; i <= count; ++i) lines.push_back(prefix + std::to_string(i));
  return lines;
}

// The text handed to the editor and back, as the main flow holds it.
class RunEditorTest : public testing::EditorTest {
 protected:
  void FillStore(const Lines& body, const Lines& mfr) {
    store_ = {};
    for (const std::string& line : body) store_.message.body.emplace_back(line);
    for (const std::string& line : mfr) store_.message.mfr.emplace_back(line);
  }
  // The result replaces the store that was passed in, so a second call starts from what the first
  // one handed back.
  void Edit() { store_ = RunEditor(Editor, &store_); }
  // A refused hand-over gives no message; the store then keeps its earlier lines and the result is
  // false.
  bool HandOver() {
    const std::optional<Message> handed = HandEditorText(Editor);
    if (handed) store_.message = *handed;
    return handed.has_value();
  }
  int BodyLines() const { return static_cast<int>(store_.message.body.size()); }
  int MfrLines() const { return static_cast<int>(store_.message.mfr.size()); }
  const MessageLine& Body(int line) const { return store_.message.body.at(static_cast<std::size_t>(line - 1)); }
  const MfrLine& Mfr(int line) const { return store_.message.mfr.at(static_cast<std::size_t>(line - 1)); }
  EditedMessage store_;
};

TEST_F(RunEditorTest, LoadsTheStoreAndHandsItBack) {
  FillStore({"ONE", "TWO", "THREE"}, {"MFR A", "MFR B"});
  console.Type(F10 + "\x1B");
  Edit();
  EXPECT_EQ(Line(4), "!");
  EXPECT_EQ(Line(5), "MFR A");
  // Three body lines, the "!" line and two MFR lines make 6.
  EXPECT_EQ(Editor.LastLine, 6);
  ASSERT_EQ(BodyLines(), 3);
  EXPECT_EQ(Body(3).View(), PadRight("THREE", 68));
  ASSERT_EQ(MfrLines(), 2);
  EXPECT_EQ(Mfr(2).View(), PadRight("MFR B", 68));
  // The cursor starts at the top, on screen column 2 of row 3.
  EXPECT_EQ(console.Row(3, 2, 3), "ONE");
}

TEST_F(RunEditorTest, WithoutMfrTheLineAfterTheMessageCounts) {
  FillStore({"ONE", "TWO"}, {});
  console.Type(F10 + "\x1B");
  Edit();
  // The blank line after the two body lines is counted here, yet the hand-over drops blank body
  // lines, so the store still gets 2.
  EXPECT_EQ(Editor.LastLine, 3);
  EXPECT_EQ(BodyLines(), 2);
  EXPECT_EQ(MfrLines(), 0);
}

// The line that does not fit is left out with a warning and a key to go on.
TEST_F(RunEditorTest, AFullBodyAndAFullMfrLeaveTheLastMfrLineOutWithAWarning) {
  FillStore(Numbered("BODY ", 400), Numbered("MFR ", 100));
  // 400 body lines, the "!" and 100 MFR lines need 501 lines, one too many. The blank answers the
  // warning; without it F10 would be used up there.
  console.Type(" " + F10 + "\x1B");
  Edit();
  EXPECT_EQ(console.Beeps(), 1);
  EXPECT_EQ(console.KeysLeft(), 0u);
  EXPECT_EQ(Editor.LastLine, 500);
  EXPECT_EQ(Line(500), "MFR 99");
  EXPECT_EQ(BodyLines(), 400);
  EXPECT_EQ(MfrLines(), 99);
}

TEST_F(RunEditorTest, ModeStaysAndTheDeletedLineDoesNot) {
  Editor.InsertMode = true;
  FillStore({"KEEP", "GONE"}, {});
  // Ins, then F7 on line 1, then leave.
  console.Type(ScriptedConsole::Extended(82) + ScriptedConsole::Extended(65) + F10 + "\x1B");
  Edit();
  EXPECT_FALSE(Editor.InsertMode);
  ASSERT_EQ(BodyLines(), 1);
  EXPECT_EQ(Body(1).View(), PadRight("GONE", 68));
  // F9 in the next call recalls a blank line, not "KEEP".
  console.Type(ScriptedConsole::Extended(67) + F10 + "\x1B");
  Edit();
  EXPECT_EQ(console.Row(24, 11, 9), "Overwrite");
  EXPECT_EQ(Line(1), "");
  EXPECT_EQ(Line(2), "GONE");
}

// One text and what the store must hold after it. bodyLines must be at least 1, since the last
// body line is read in every case; lastMfrLine counts only when mfrLines is above 0.
struct HandOverCase {
  const char* name;
  Lines text;
  int lastLine;
  int bodyLines, mfrLines;
  std::string lastBodyLine, lastMfrLine;
};

TEST_F(RunEditorTest, HandOverToTheStore) {
  Lines fourHundred = Numbered("LINE ", 400);
  Lines withMfr100 = fourHundred;
  withMfr100.resize(99);
  withMfr100.push_back("!");
  for (const std::string& line : Numbered("M", 100)) withMfr100.push_back(line);
  const HandOverCase cases[] = {
      {"blank body lines are dropped", {"A", "", "B"}, 3, 2, 0, "B", ""},
      {"blank MFR lines are kept", {"A", "!", "X", "", "Y", ""}, 6, 1, 4, "A", ""},
      {"the text ends at LastLine", {"A", "B", "C"}, 2, 2, 0, "B", ""},
      {"a ! line beyond LastLine starts no MFR", {"A", "B", "!", "M"}, 2, 2, 0, "B", ""},
      {"a ! inside a line is text", {"A !", " !", "B"}, 3, 3, 0, "B", ""},
      {"only the first ! line separates", {"A", "!", "!", "M"}, 4, 1, 2, "A", "M"},
      {"an empty MFR", {"A", "!"}, 2, 1, 0, "A", ""},
      {"text after the separator's ! is the first MFR line", {"A", "!MFR HEADING TEXT"}, 2, 1, 1, "A",
       "MFR HEADING TEXT"},
      {"blanks after the separator's ! are no line", {"A", "!   ", "M"}, 3, 1, 1, "A", "M"},
      {"exactly 400 lines", fourHundred, 400, 400, 0, "LINE 400", ""},
      {"exactly 100 MFR lines", withMfr100, 200, 99, 100, "LINE 99", "M100"},
  };
  for (const HandOverCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new console for each case starts the count of beeps at zero, so a warning is charged to
    // the case that caused it.
    testing::ScriptedConsole keys;
    Load(c.text, c.lastLine);
    HandOver();
    EXPECT_EQ(keys.Beeps(), 0);
    ASSERT_EQ(BodyLines(), c.bodyLines);
    ASSERT_EQ(MfrLines(), c.mfrLines);
    EXPECT_EQ(Body(c.bodyLines).View(), PadRight(c.lastBodyLine, 68));
    if (c.mfrLines > 0) {
      EXPECT_EQ(Mfr(c.mfrLines).View(), PadRight(c.lastMfrLine, 68));
    }
  }
}

// The separator's text comes back below the "!" line.
TEST_F(RunEditorTest, TheSeparatorTextGoesBackAsTheFirstMfrLine) {
  Load({"BODY", "! mfr heading", "NOTE"});
  ASSERT_TRUE(HandOver());
  // The text behind the "!" and "NOTE" make two lines; the blank after the "!" is kept as part of
  // the first.
  ASSERT_EQ(MfrLines(), 2);
  EXPECT_EQ(Mfr(1).View(), PadRight(" mfr heading", 68));
  console.Type(F10 + "\x1B");
  Edit();
  EXPECT_EQ(Line(2), "!");
  EXPECT_EQ(Line(3), " mfr heading");
  EXPECT_EQ(MfrLines(), 2);
}

TEST_F(RunEditorTest, MoreThan100MfrLinesAreCutWithAWarning) {
  Lines text{"BODY", "!"};
  // Three lines over the limit: M101 to M103 are cut and M100 stays the last.
  for (const std::string& line : Numbered("M", 103)) text.push_back(line);
  Load(text);
  console.Type("x");
  HandOver();
  EXPECT_EQ(console.Beeps(), 1);
  EXPECT_EQ(console.KeysLeft(), 0u);
  EXPECT_EQ(MfrLines(), 100);
  EXPECT_EQ(Mfr(100).View(), PadRight("M100", 68));
  EXPECT_EQ(BodyLines(), 1);
  EXPECT_EQ(console.TrimmedRow(1), "MFR is longer than 100 lines.");
  // At takes the column before the row, the reverse of Row.
  EXPECT_EQ(console.Screen().At(1, 1).attribute, (Attribute{13, false, 0}));
  EXPECT_EQ(console.TrimmedRow(2), "");
  EXPECT_EQ(console.TrimmedRow(3), "FORMIX cannot handle MFRs that long.");
  EXPECT_EQ(console.TrimmedRow(4), "Additional text will be truncated.");
  EXPECT_EQ(console.TrimmedRow(6), "Strike any key to continue");
  EXPECT_EQ(console.Screen().At(1, 6).attribute, (Attribute{14, false, 0}));
}

TEST_F(RunEditorTest, The401stBodyLineStopsTheHandOver) {
  Lines text = Numbered("LINE ", 401);
  text.insert(text.begin() + 200, "");  // blank lines do not count
  Load(text);
  // The screen as it waits for the key.
  EXPECT_EQ(testing::ExitCodeOf([this] { HandOver(); }), -2);
  EXPECT_EQ(console.Beeps(), 1);
  const std::string expected[] = {
      "Message is longer than 400 lines.",
      "i.e., Msg text in mini-editor exceeds  2.0E+01 TTY pages,",
      "",
      "FORMIX cannot handle a message that long.  Please split up and",
      "send as two (or more) separate messages.",
      "",
      "Strike any key to save file (if not done already)",
      "and then return to the mini-editor",
  };
  const int top = console.FindRow("Message is longer");
  // FindRow gives 0 when the text is nowhere on the screen; stopping here keeps the checks below
  // from reading rows counted from 0.
  ASSERT_GT(top, 0) << console.Dump();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(console.TrimmedRow(top + i), expected[i]);
  EXPECT_EQ(console.Screen().At(1, top).attribute, (Attribute{13, true, 0}));
  EXPECT_EQ(console.Screen().At(1, top + 1).attribute, (Attribute{13, false, 0}));
  EXPECT_EQ(console.Screen().At(1, top + 6).attribute, (Attribute{14, false, 0}));
}

// After the stop and its save, saved or not, the text goes back to the
// editor, the store as it was: the program does not end.
TEST_F(RunEditorTest, TheStopForTooLongATextGoesBackToTheEditor) {
  const struct {
    const char* name;
    std::string keys;  // the key at the stop, then the save dialog
  } cases[] = {
      {"saved", "x\r"},
      {"left", "x\x1B"},
      {"a failed save, then left", "xnodir\\x.msg\r \x1B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TemporaryDirectory directory;
    ScriptedConsole keys;
    Load(Numbered("LINE ", 401));
    // Seven lines match neither the text nor a limit, so finding 7 afterwards shows that the store
    // was not touched.
    store_.message.body.resize(7);
    Editor.SaveFileName = "SAVEMSG.TTY";
    keys.Type(c.keys);
    // Starts as true so that only a hand-over that really returned false passes the check below.
    bool handedOver = true;
    // -1 means the call returned by itself, whereas -2 would mean it was still waiting for a key.
    EXPECT_EQ(testing::ExitCodeOf([&] { handedOver = HandOver(); }), -1) << keys.Dump();
    EXPECT_EQ(keys.KeysLeft(), 0u);
    EXPECT_FALSE(handedOver);
    EXPECT_EQ(BodyLines(), 7);
    EXPECT_EQ(keys.Row(1, 1, 20), "Formix!  Mini Editor");
    EXPECT_EQ(Line(401), "LINE 401");
  }
}

}  // namespace
}  // namespace formix
