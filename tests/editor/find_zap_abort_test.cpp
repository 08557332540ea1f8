/*
 * Calls the find, find-next, zap and abort commands directly instead of through the key loop, with
 * the operator's answers queued on a scripted console beforehand. Each command works on the shared
 * Editor, so a test sets text and cursor there first and reads the outcome back from it. The find
 * and zap prompts use row 24 from column 40 on and must leave it blank; the abort question fills a
 * screen of its own. A call with too few answers stops at the wait, and its screen can then be
 * read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialog_fixture.h"
#include "editor/editor_state.h"
#include "platform/screen_model.h"

namespace formix {
namespace {

using testing::DialogTest;
using testing::ScriptedConsole;

class PromptArea : public DialogTest {
 protected:
  // The prompt area is empty again, in background 0.
  void ExpectPromptAreaCleared() const {
    EXPECT_EQ(console.Row(24, 40, 41), std::string(41, ' '));
    EXPECT_EQ(console.Screen().At(40, 24).attribute.background, 0);
    // The attribute for further output must be back on the text background, or whatever the editor
    // writes next would come out in the prompt's colours.
    EXPECT_EQ(console.Screen().Current().background, 1);
  }
};

TEST_F(PromptArea, FindMovesTheCursorToTheFirstHitFromTheCursorLine) {
  struct Case {
    const char* typed;
    int fromLine;
    int line;
    int column;
    int topLine;
  };
  for (const Case c : {Case{"hello\r\r", 1, 495, 11, 481},  // lower case finds capitals; the window follows
                       Case{"WORLD\r\r", 2, 2, 7, 1},       // the cursor line itself is searched
                       Case{"\r\r", 3, 3, 1, 1}}) {         // nothing typed: column 1 of the cursor line
    SCOPED_TRACE(c.typed);
    ClearEditor();
    Editor.EditorLines.Set(2, MakeEditorLine("HELLO WORLD"));
    Editor.EditorLines.Set(495, MakeEditorLine("SOMEWHERE HELLO"));
    Editor.LastLine = 500;
    Editor.CurrentLine = static_cast<std::int16_t>(c.fromLine);
    // Column 30 lies to the right of both possible hits, so finding them shows that the search
    // starts at column 1 of the line and not at the cursor.
    Editor.CurrentColumn = 30;
    if (c.fromLine == 1) Editor.EditorLines.Set(2, Editor.BlankLine);
    console.Type(c.typed);
    FindString(Editor);
    EXPECT_EQ(Editor.CurrentLine, c.line);
    EXPECT_EQ(Editor.CurrentColumn, c.column);
    EXPECT_EQ(Editor.TopLine, c.topLine);
    ExpectPromptAreaCleared();
  }
}

// The last line of the text is searched; what lies beyond it is not.
TEST_F(PromptArea, TextOnTheLastLineIsFoundAndBeyondItNot) {
  SetText({"ONE", "TWO", "NEEDLE"});
  Editor.EditorLines.Set(4, MakeEditorLine("HAYSTACK"));
  Editor.CurrentColumn = 4;
  console.Type("needle\r\r");
  FindString(Editor);
  EXPECT_EQ(Editor.CurrentLine, 3);
  EXPECT_EQ(Editor.CurrentColumn, 1);
  ExpectPromptAreaCleared();

  Editor.CurrentLine = 1;
  // A column other than 1 makes it visible further down that a failed search leaves the cursor
  // where it was.
  Editor.CurrentColumn = 4;
  console.Type("haystack\r\r");
  EXPECT_EQ(testing::ExitCodeOf([] { FindString(Editor); }), -2);
  EXPECT_EQ(console.Row(24, 40, 29), "Not Found, strike any key ...");
  EXPECT_EQ(console.Screen().At(40, 24).attribute, (platform::Attribute{14, false, 0}));

  console.Type("haystack\r\rx");  // "x" for "Not Found"
  FindString(Editor);
  EXPECT_EQ(Editor.CurrentLine, 1);
  EXPECT_EQ(Editor.CurrentColumn, 4);
  ExpectPromptAreaCleared();
}

TEST_F(PromptArea, TheSearchTextKeepsItsFirstTwentyCharacters) {
  Editor.EditorLines.Set(1, MakeEditorLine("ABCDEFGHIJKLMNOPQRST"));
  Editor.LastLine = 2;
  Editor.CurrentColumn = 9;
  console.Type("abcdefghijklmnopqrstuvwxyz\r\r");
  FindString(Editor);
  EXPECT_EQ(Editor.CurrentColumn, 1);
  ExpectPromptAreaCleared();
}

// Ctrl-L goes on from just after the cursor: two hits on one line, one in
// the window's last row, one below the window, then nothing more.
TEST_F(PromptArea, FindNextWalksThroughTheHits) {
  SetText({"A FOX AND ANOTHER FOX", "NONE HERE", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "THE FOX",
           "", "", "", "", "FOXES", "LAST"});
  console.Type("fox\r\r");
  FindString(Editor);
  EXPECT_EQ(Editor.CurrentColumn, 3);
  struct Step {
    int line, column, topLine;
  };
  for (const Step step : {Step{1, 19, 1}, Step{20, 5, 1}, Step{25, 1, 25}}) {
    FindNext(Editor);
    EXPECT_EQ(Editor.CurrentLine, step.line);
    EXPECT_EQ(Editor.CurrentColumn, step.column);
    EXPECT_EQ(Editor.TopLine, step.topLine);
    ExpectPromptAreaCleared();
  }
  console.Type(" ");
  FindNext(Editor);
  // Any answer but yes must leave the cursor on the last hit.
  EXPECT_EQ(console.KeysLeft(), 0u);  // the question whether to go on from the top took the key
  EXPECT_EQ(Editor.CurrentLine, 25);
  EXPECT_EQ(Editor.CurrentColumn, 1);
  EXPECT_EQ(console.Beeps(), 0);
  ExpectPromptAreaCleared();
}

TEST_F(PromptArea, FindNextBeforeAnyFindBeeps) {
  SetText({"TEXT", "MORE"});
  // No key is queued, so the command has to beep and return without asking for anything.
  FindNext(Editor);
  EXPECT_EQ(console.Beeps(), 1);
  EXPECT_EQ(Editor.CurrentLine, 1);
  EXPECT_EQ(Editor.CurrentColumn, 1);
}

TEST_F(PromptArea, ZapBlanksEveryLineOnlyAfterY) {
  struct Case {
    std::string key;
    bool zapped;
  };
  for (const Case& c : {Case{"y", true}, Case{"Y", true}, Case{"n", false}, Case{"\x1b", false},
                        Case{ScriptedConsole::Extended(59), false}}) {
    SCOPED_TRACE(static_cast<int>(c.key.back()));
    // Each case gets its own console, so neither a key left over nor an old screen can carry into
    // the next one.
    ScriptedConsole fresh;
    ClearEditor();
    SetText({"ONE", "TWO"});
    Editor.EditorLines.Set(500, MakeEditorLine("FAR"));
    Editor.CurrentLine = Editor.TopLine = 3;
    Editor.CurrentColumn = 5;
    fresh.Type(c.key);
    ZapAllText(Editor);
    EXPECT_EQ(fresh.KeysLeft(), 0u);  // an extended key is taken whole
    EXPECT_EQ(Line(1), c.zapped ? "" : "ONE");
    EXPECT_EQ(Line(500), c.zapped ? "" : "FAR");
    EXPECT_EQ(Editor.LastLine, 2);
    EXPECT_EQ(Editor.CurrentLine, c.zapped ? 1 : 3);
    EXPECT_EQ(Editor.TopLine, c.zapped ? 1 : 3);
    EXPECT_EQ(Editor.CurrentColumn, c.zapped ? 1 : 5);
    EXPECT_EQ(fresh.Row(24, 40, 41), std::string(41, ' '));
  }
}

TEST_F(PromptArea, ZapAsksInThePromptArea) {
  EXPECT_EQ(testing::ExitCodeOf([] { ZapAllText(Editor); }), -2);
  EXPECT_EQ(console.Row(24, 40, 25), "Zap (delete) all text? \x1A ");
  EXPECT_EQ(console.Screen().At(40, 24).attribute, (platform::Attribute{14, false, 0}));
}

class AbortDialog : public DialogTest {};

TEST_F(AbortDialog, EscReturnsWithTheTextUnchanged) {
  SetText({"TEXT"});
  console.Type("\x1b");
  // ExitCodeOf gives -1 when the call returns without ending the program, unlike 0 for a normal
  // end and -2 for a wait without a key.
  EXPECT_EQ(testing::ExitCodeOf([] { AbortEditor(Editor); }), -1);
  EXPECT_EQ(Line(1), "TEXT");
  EXPECT_EQ(console.TrimmedRow(1), "Program abort requested, do you want to save message text?");
  EXPECT_EQ(console.TrimmedRow(3), "     Options:  Y   \x1A Yes, save to a file and then abort to DOS");
  EXPECT_EQ(console.TrimmedRow(5), "             <esc> \x1A Do not abort and return to mini-editor");
  EXPECT_EQ(console.Screen().At(1, 3).attribute, (platform::Attribute{11, false, 0}));
  // Three parts of the row have their own colours: the label from column 1, the key Y in column 16
  // and the arrow with its explanation from column 20.
  EXPECT_EQ(console.Screen().At(16, 3).attribute, (platform::Attribute{12, false, 0}));
  EXPECT_EQ(console.Screen().At(20, 3).attribute, (platform::Attribute{3, false, 0}));
  EXPECT_EQ(console.TrimmedRow(8), "Waiting");
  EXPECT_EQ(console.Screen().At(1, 8).attribute, (platform::Attribute{14, false, 0}));
  EXPECT_FALSE(std::filesystem::exists("SAVEMSG.TTY"));
}

TEST_F(AbortDialog, HelpThenTheSameQuestionAgain) {
  Put("HELP_MSG.OVL", ":edabort\r\nLEAVING THE EDITOR\r\nWHAT THE KEYS DO\r\n:end\r\n");
  console.Type("? ");  // the help page takes one key
  // The -2 comes from the second time the question is asked: "?" opened the help, the blank left
  // it, and no key remains.
  EXPECT_EQ(testing::ExitCodeOf([] { AbortEditor(Editor); }), -2);
  EXPECT_EQ(console.TrimmedRow(1), "Program abort requested, do you want to save message text?");
  EXPECT_EQ(console.TrimmedRow(8), "Waiting");
}

TEST_F(AbortDialog, NEndsTheProgramWithoutSaving) {
  SetText({"TEXT"});
  console.Type("n");
  EXPECT_EQ(testing::ExitCodeOf([] { AbortEditor(Editor); }), 0);
  EXPECT_EQ(console.TrimmedRow(10), "FORMIX halted.");
  EXPECT_FALSE(std::filesystem::exists("SAVEMSG.TTY"));
}

TEST_F(AbortDialog, YSavesThenEndsTheProgram) {
  SetText({"TEXT"});
  // Enter accepts the file name that the save dialog proposes.
  console.Type("Y\r");
  EXPECT_EQ(testing::ExitCodeOf([] { AbortEditor(Editor); }), 0);
  // A saved line is written at its full width of 68 characters, blanks included, and ends in CR
  // LF.
  EXPECT_EQ(Contents("SAVEMSG.TTY"), PadRight("TEXT", 68) + "\r\n");
  EXPECT_NE(console.FindRow("FORMIX halted."), 0) << console.Dump();
}

// Without the text in a file the program does not end: a failed save and
// Esc in the save dialog both bring the question back.
TEST_F(AbortDialog, YAsksAgainWhenTheTextIsNotSaved) {
  const struct {
    const char* name;
    std::string keys;
  } cases[] = {
      {"the save fails", "ynodir\\x.msg\r "},
      {"Esc in the save dialog", "y\x1b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScriptedConsole keys;
    SetText({"TEXT"});
    // The final Esc answers the question when it comes back, so the call returns and gives -1. If
    // the program had ended after the failed save, this key would be left over.
    keys.Type(c.keys + "\x1b");
    EXPECT_EQ(testing::ExitCodeOf([] { AbortEditor(Editor); }), -1) << keys.Dump();
    EXPECT_EQ(keys.FindRow("FORMIX halted."), 0) << keys.Dump();
    EXPECT_EQ(keys.TrimmedRow(1), "Program abort requested, do you want to save message text?");
    EXPECT_EQ(keys.KeysLeft(), 0u);
    EXPECT_EQ(Line(1), "TEXT");
  }
}

}  // namespace
}  // namespace formix
