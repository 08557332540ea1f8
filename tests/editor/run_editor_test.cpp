#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/editor_state.h"
#include "editor_fixture.h"
#include "support/temporary_directory.h"
#include "base/run_state.h"

namespace formix {
namespace {

using Lines = std::vector<std::string>;
using platform::Attribute;
using testing::ScriptedConsole;

const std::string F10 = ScriptedConsole::Extended(68);

void FillStore(const Lines& body, const Lines& mfr) {
  TheRun.MessageLineCount = static_cast<std::int16_t>(body.size());
  for (std::size_t i = 0; i < body.size(); ++i) TheRun.MessageText[static_cast<int>(i) + 1] = body[i];
  TheRun.MfrLineCount = static_cast<std::int16_t>(mfr.size());
  for (std::size_t i = 0; i < mfr.size(); ++i) TheRun.MfrText[static_cast<int>(i) + 1] = mfr[i];
}

Lines Numbered(const char* prefix, int count) {
  Lines lines;
  for (int i = 1; i <= count; ++i) lines.push_back(prefix + std::to_string(i));
  return lines;
}

class RunEditorTest : public testing::EditorTest {};

TEST_F(RunEditorTest, LoadsTheStoreAndHandsItBack) {
  FillStore({"ONE", "TWO", "THREE"}, {"MFR A", "MFR B"});
  console.Type(F10 + "\x1B");
  RunEditor(true);
  EXPECT_EQ(Line(4), "!");
  EXPECT_EQ(Line(5), "MFR A");
  EXPECT_EQ(Editor.LastLine, 6);
  ASSERT_EQ(TheRun.MessageLineCount, 3);
  EXPECT_EQ(TheRun.MessageText[3].View(), PadRight("THREE", 68));
  ASSERT_EQ(TheRun.MfrLineCount, 2);
  EXPECT_EQ(TheRun.MfrText[2].View(), PadRight("MFR B", 68));
  // The cursor starts at the top, on screen column 2 of row 3.
  EXPECT_EQ(console.Row(3, 2, 3), "ONE");
}

TEST_F(RunEditorTest, WithoutMfrTheLineAfterTheMessageCounts) {
  FillStore({"ONE", "TWO"}, {});
  console.Type(F10 + "\x1B");
  RunEditor(true);
  EXPECT_EQ(Editor.LastLine, 3);
  EXPECT_EQ(TheRun.MessageLineCount, 2);
  EXPECT_EQ(TheRun.MfrLineCount, 0);
}

// The line that does not fit is left out with a warning and a key to go on.
TEST_F(RunEditorTest, AFullBodyAndAFullMfrLeaveTheLastMfrLineOutWithAWarning) {
  FillStore(Numbered("BODY ", 400), Numbered("MFR ", 100));
  console.Type(" " + F10 + "\x1B");
  RunEditor(true);
  EXPECT_EQ(console.Beeps(), 1);
  EXPECT_EQ(console.KeysLeft(), 0u);
  EXPECT_EQ(Editor.LastLine, 500);
  EXPECT_EQ(Line(500), "MFR 99");
  EXPECT_EQ(TheRun.MessageLineCount, 400);
  EXPECT_EQ(TheRun.MfrLineCount, 99);
}

TEST_F(RunEditorTest, ModeStaysAndTheDeletedLineDoesNot) {
  TheRun.InsertMode = true;
  FillStore({"KEEP", "GONE"}, {});
  // Ins, then F7 on line 1, then leave.
  console.Type(ScriptedConsole::Extended(82) + ScriptedConsole::Extended(65) + F10 + "\x1B");
  RunEditor(true);
  EXPECT_FALSE(TheRun.InsertMode);
  ASSERT_EQ(TheRun.MessageLineCount, 1);
  EXPECT_EQ(TheRun.MessageText[1].View(), PadRight("GONE", 68));
  // F9 in the next call recalls a blank line, not "KEEP".
  console.Type(ScriptedConsole::Extended(67) + F10 + "\x1B");
  RunEditor(true);
  EXPECT_EQ(console.Row(24, 11, 9), "Overwrite");
  EXPECT_EQ(Line(1), "");
  EXPECT_EQ(Line(2), "GONE");
}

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
    testing::ScriptedConsole keys;
    Load(c.text, c.lastLine);
    HandEditorTextToStore();
    EXPECT_EQ(keys.Beeps(), 0);
    ASSERT_EQ(TheRun.MessageLineCount, c.bodyLines);
    ASSERT_EQ(TheRun.MfrLineCount, c.mfrLines);
    EXPECT_EQ(TheRun.MessageText[c.bodyLines].View(), PadRight(c.lastBodyLine, 68));
    if (c.mfrLines > 0) {
      EXPECT_EQ(TheRun.MfrText[c.mfrLines].View(), PadRight(c.lastMfrLine, 68));
    }
  }
}

// The separator's text comes back below the "!" line, and a rescue of the
// store keeps it there.
TEST_F(RunEditorTest, TheSeparatorTextGoesBackAsTheFirstMfrLine) {
  Load({"BODY", "! mfr heading", "NOTE"});
  ASSERT_TRUE(HandEditorTextToStore());
  TheRun.StoreOnlyInMemory = true;
  ASSERT_EQ(TheRun.MfrLineCount, 2);
  EXPECT_EQ(TheRun.MfrText[1].View(), PadRight(" mfr heading", 68));
  const std::string rescued = UnsavedText();
  EXPECT_NE(rescued.find("!\r\n" + PadRight(" mfr heading", 68) + "\r\n" + PadRight("NOTE", 68)), std::string::npos)
      << rescued;
  console.Type(F10 + "\x1B");
  RunEditor(true);
  EXPECT_EQ(Line(2), "!");
  EXPECT_EQ(Line(3), " mfr heading");
  EXPECT_EQ(TheRun.MfrLineCount, 2);
}

TEST_F(RunEditorTest, MoreThan100MfrLinesAreCutWithAWarning) {
  Lines text{"BODY", "!"};
  for (const std::string& line : Numbered("M", 103)) text.push_back(line);
  Load(text);
  console.Type("x");
  HandEditorTextToStore();
  EXPECT_EQ(console.Beeps(), 1);
  EXPECT_EQ(console.KeysLeft(), 0u);
  EXPECT_EQ(TheRun.MfrLineCount, 100);
  EXPECT_EQ(TheRun.MfrText[100].View(), PadRight("M100", 68));
  EXPECT_EQ(TheRun.MessageLineCount, 1);
  EXPECT_EQ(console.TrimmedRow(1), "MFR is longer than 100 lines.");
  EXPECT_EQ(console.Screen().At(1, 1).attribute, (Attribute{13, false, 0}));
  EXPECT_EQ(console.TrimmedRow(2), "");
  EXPECT_EQ(console.TrimmedRow(3), "FORMIX cannot handle MFRs that long.");
  EXPECT_EQ(console.TrimmedRow(4), "Additional text will be truncated.");
  EXPECT_EQ(console.TrimmedRow(6), "Strike any key to continue");
  EXPECT_EQ(console.Screen().At(1, 6).attribute, (Attribute{14, false, 0}));
}

TEST_F(RunEditorTest, The401stBodyLineStopsTheProgram) {
  Lines text = Numbered("LINE ", 401);
  text.insert(text.begin() + 200, "");  // blank lines do not count
  Load(text);
  // The screen as it waits for the key.
  EXPECT_EQ(testing::ExitCodeOf([] { HandEditorTextToStore(); }), -2);
  EXPECT_EQ(console.Beeps(), 1);
  const std::string expected[] = {
      "Message is longer than 400 lines.",
      "i.e., Msg text in mini-editor exceeds  2.0E+01 TTY pages,",
      "",
      "FORMIX cannot handle a message that long.  Please split up and",
      "send as two (or more) separate messages.",
      "",
      "Strike any key to save file (if not done already)",
      "and then return to DOS",
  };
  const int top = console.FindRow("Message is longer");
  ASSERT_GT(top, 0) << console.Dump();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(console.TrimmedRow(top + i), expected[i]);
  EXPECT_EQ(console.Screen().At(1, top).attribute, (Attribute{13, true, 0}));
  EXPECT_EQ(console.Screen().At(1, top + 1).attribute, (Attribute{13, false, 0}));
  EXPECT_EQ(console.Screen().At(1, top + 6).attribute, (Attribute{14, false, 0}));
}

// After the stop the program ends once the text is in a file; leaving the
// save with text that no file holds goes back to the editor instead, with the
// store as it was.
TEST_F(RunEditorTest, TheStopForTooLongATextEndsOnlyWithTheTextInAFile) {
  const struct {
    const char* name;
    bool textInFile;
    std::string keys;  // the key at the stop, then the save dialog
    int exitCode;      // -1: back to the editor
  } cases[] = {
      {"saved", false, "x\r", 0},
      {"left, with the text read or saved before", true, "x\x1B", 0},
      {"left, with the text in no file", false, "x\x1B", -1},
      {"a failed save, then left", false, "xnodir\\x.msg\r \x1B", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TemporaryDirectory directory;
    ScriptedConsole keys;
    Load(Numbered("LINE ", 401));
    c.textInFile ? NoteTextInFile() : NoteTextNotInFile();
    TheRun.MessageLineCount = 7;
    TheRun.SaveFileName = "SAVEMSG.TTY";
    keys.Type(c.keys);
    bool handedOver = true;
    EXPECT_EQ(testing::ExitCodeOf([&] { handedOver = HandEditorTextToStore(); }), c.exitCode) << keys.Dump();
    EXPECT_EQ(keys.KeysLeft(), 0u);
    if (c.exitCode == -1) {
      EXPECT_FALSE(handedOver);
      EXPECT_EQ(TheRun.MessageLineCount, 7);
      EXPECT_EQ(keys.Row(1, 1, 20), "Formix!  Mini Editor");
      EXPECT_EQ(Line(401), "LINE 401");
    }
  }
}

}  // namespace
}  // namespace formix
