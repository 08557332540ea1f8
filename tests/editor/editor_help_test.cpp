/*
 * Brings up the editor's key help page on a scripted console and checks the text and colours it
 * leaves there. The page ends in a wait for a key: a test that queues none gets -2 from ExitCodeOf
 * when the keys run out, with the page still on the screen to be read, while a test that queues
 * one lets the call return and looks at what comes after. Columns and rows count from 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialog_fixture.h"
#include "editor/editor_state.h"
#include "platform/screen_model.h"

namespace formix {
namespace {

using platform::Attribute;
using testing::DialogTest;
using testing::ScriptedConsole;

class EditorHelp : public DialogTest {};

TEST_F(EditorHelp, TheKeyScreen) {
  EXPECT_EQ(testing::ExitCodeOf([] { ShowEditorHelp(Editor); }), -2);
  const auto& s = console.Screen();
  EXPECT_EQ(console.TrimmedRow(1), "             <F1>  Formix!  Mini-Editor Help screen");
  EXPECT_EQ(s.At(14, 1).attribute, (Attribute{14, false, 0}));
  EXPECT_EQ(console.TrimmedRow(2), "");
  EXPECT_EQ(console.TrimmedRow(3),
            "      \x18, \x1B, \x19, \x1A   Arrow keys move one space in the appropriate direction");
  // Column 16 is the last of the four arrow characters, which stand at 7, 10, 13 and 16; column 20
  // is the A that starts the description. Keys and descriptions differ in colour.
  EXPECT_EQ(s.At(16, 3).attribute, (Attribute{12, false, 0}));
  EXPECT_EQ(s.At(20, 3).attribute, (Attribute{3, false, 0}));
  EXPECT_EQ(console.TrimmedRow(7), "<Ctrl-Home>,<Ctrl-End>  Move to top or bottom of message");
  EXPECT_EQ(console.TrimmedRow(4), "     ^Q F, ^Q A    Find, or find and replace (options G N W B U, a count)");
  EXPECT_EQ(console.TrimmedRow(8), "         <Ctrl-L>  Repeat the last find (^Q F) or find and replace (^Q A)");
  EXPECT_EQ(console.TrimmedRow(15),
            "   ^T    Delete word right of cursor    ^K W  With a block: write it to a file");
  EXPECT_EQ(console.TrimmedRow(11), "          <Alt-Z>  Zap (clear) all text (confirmation required)");
  EXPECT_EQ(console.TrimmedRow(12), "  <Alt-U>,<Alt-E>  Undo or redo the last change, one step at a time");
  EXPECT_EQ(s.At(3, 12).attribute, (Attribute{12, false, 0}));
  EXPECT_EQ(s.At(20, 12).attribute, (Attribute{3, false, 0}));
  EXPECT_EQ(console.TrimmedRow(18), "         <F9>     Recall last deleted line, insert at cursor location");
  EXPECT_EQ(console.TrimmedRow(19), "    ^K B, ^K K    Mark begin and end of a block (^K H hides or shows it)");
  EXPECT_EQ(console.TrimmedRow(23), " ^K C, ^K V, ^K Y Copy or move the marked block to the cursor, or delete it");
  EXPECT_EQ(console.TrimmedRow(13),
            "   <Ins> Toggle insert/overwrite mode   <F5>  Save entries in a file (also ^W)");
  // This row explains two keys, so the second pair is sampled: <F5> starts at column 41, its
  // description at 47.
  EXPECT_EQ(s.At(41, 13).attribute, (Attribute{12, false, 0}));
  EXPECT_EQ(s.At(47, 13).attribute, (Attribute{3, false, 0}));
  EXPECT_EQ(console.TrimmedRow(22), "       <BckSp>    Destructive BackSpace (join lines if at column 1)");
  EXPECT_EQ(console.TrimmedRow(24),
            "In addition, many WordStar Ctrl-keys may be used.  See documentation for list");
  EXPECT_EQ(console.TrimmedRow(25),
            "                  Strike a \"?\" for more help, or any other key to continue ...");
  EXPECT_EQ(s.At(19, 25).attribute, (Attribute{14, false, 0}));
  EXPECT_EQ(s.CursorRow(), 25);
}

TEST_F(EditorHelp, AnExtendedKeyIsTakenWhole) {
  console.Type(ScriptedConsole::Extended(59));
  ShowEditorHelp(Editor);
  EXPECT_EQ(console.KeysLeft(), 0u);
  // The editor's own title is back in row 1, so the call must redraw the editor screen before it
  // returns.
  EXPECT_EQ(console.Row(1, 1, 20), "Formix!  Mini Editor");
}

TEST_F(EditorHelp, QuestionMarkOpensTheHelpFile) {
  console.Type("?");
  EXPECT_EQ(testing::ExitCodeOf([] { ShowEditorHelp(Editor); }), -2);
  // An unanswered key page would give -2 as well; the absence of its title (FindRow gives 0) shows
  // that another screen has taken over.
  EXPECT_EQ(console.FindRow("Formix!  Mini-Editor Help screen"), 0) << console.Dump();
}

}  // namespace
}  // namespace formix
