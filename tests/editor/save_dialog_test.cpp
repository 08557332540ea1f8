#include <gtest/gtest.h>

#include <filesystem>

#include "dialog_fixture.h"
#include "editor/editor_state.h"
#include "platform/screen_model.h"
#include "base/run_state.h"

namespace formix {
namespace {

using testing::DialogTest;

class SaveDialog : public DialogTest {};

// The file as the dialog writes it: every line 68 characters, CR LF after each.
std::string FileOf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += PadRight(line, 68) + "\r\n";
  return bytes;
}

// Runs the dialog until it waits for a key the script does not have, so that
// the screen still shows the dialog.
void SaveUntilItWaits() { EXPECT_EQ(testing::ExitCodeOf([] { SaveMessageText(); }), -2); }

TEST_F(SaveDialog, EnterSavesUnderTheProposedNameThenAsksBeforeOverwriting) {
  SetText({"FIRST LINE", "", "!", "MFR LINE"});
  SaveUntilItWaits();
  EXPECT_EQ(console.TrimmedRow(1), "Save message text into a disk file");
  EXPECT_EQ(console.TrimmedRow(3), "     Options:  *    \x1A For directory of files");
  EXPECT_EQ(console.TrimmedRow(6), "            <enter> \x1A To save message into \"SAVEMSG.TTY\"");
  EXPECT_EQ(console.Screen().At(21, 6).attribute, (platform::Attribute{3, false, 0}));
  EXPECT_EQ(console.TrimmedRow(8), "            _______ \x1A Or enter a different filename for message text");
  EXPECT_EQ(console.TrimmedRow(10), "Enter filename to save message text (or other option) \x1A");

  console.Type("\r");
  SaveMessageText();
  EXPECT_EQ(Contents("SAVEMSG.TTY"), FileOf({"FIRST LINE", "", "!", "MFR LINE"}));
  EXPECT_EQ(console.Beeps(), 0);

  // A second save of a changed text asks first; "n" keeps the file and asks for a name again.
  SetText({"CHANGED"});
  console.Type("\r");
  SaveUntilItWaits();
  const int row = console.FindRow("File already exists.");
  ASSERT_NE(row, 0) << console.Dump();
  EXPECT_EQ(console.Screen().At(1, row).attribute, (platform::Attribute{13, false, 0}));
  EXPECT_EQ(console.TrimmedRow(row + 1), "  Do you want to overwrite current file, SAVEMSG.TTY?");
  console.Type("\rn");
  SaveUntilItWaits();
  EXPECT_EQ(console.TrimmedRow(console.Screen().CursorRow()),
            "Enter filename to save message text (or other option) \x1A");
  EXPECT_EQ(Contents("SAVEMSG.TTY"), FileOf({"FIRST LINE", "", "!", "MFR LINE"}));

  console.Type("\ry");
  SaveMessageText();
  EXPECT_EQ(Contents("SAVEMSG.TTY"), FileOf({"CHANGED"}));
}

TEST_F(SaveDialog, ATypedNameIsSavedInCapitalsAndProposedNextTime) {
  SetText({"TEXT"});
  console.Type("mine.msg\r");
  SaveMessageText();
  EXPECT_EQ(Contents("MINE.MSG"), FileOf({"TEXT"}));
  EXPECT_EQ(TheRun.SaveFileName, "MINE.MSG");
  EXPECT_EQ(console.Row(1, 1, 20), "Formix!  Mini Editor");  // back in the editor

  SaveUntilItWaits();
  EXPECT_EQ(console.TrimmedRow(6), "            <enter> \x1A To save message into \"MINE.MSG\"");
  EXPECT_FALSE(std::filesystem::exists("SAVEMSG.TTY"));
}

TEST_F(SaveDialog, ANameInAMissingDirectoryReportsTheSystemError) {
  SetText({"TEXT"});
  console.Type("nodir\\x.msg\r");
  SaveUntilItWaits();
  const int row = console.FindRow("ERR #2:  Problem opening output file!");
  ASSERT_NE(row, 0) << console.Dump();
  EXPECT_EQ(console.Screen().At(1, row).attribute, (platform::Attribute{13, true, 0}));
  EXPECT_EQ(console.TrimmedRow(row + 1), "Strike any key to continue ...");
  EXPECT_EQ(console.Beeps(), 1);
  EXPECT_EQ(TheRun.SaveFileName, "NODIR\\X.MSG");
  EXPECT_TRUE(std::filesystem::is_empty("."));
}

TEST_F(SaveDialog, OneBlankLineIsSixtyEightBlanks) {
  console.Type("\r");
  SaveMessageText();
  EXPECT_EQ(Contents("SAVEMSG.TTY"), std::string(68, ' ') + "\r\n");
}

TEST_F(SaveDialog, ANameErasedToNothingWritesNothingAndAsksAgain) {
  SetText({"TEXT"});
  console.Type("a\b\r\x1b");
  SaveMessageText();
  EXPECT_EQ(console.Beeps(), 1);
  EXPECT_EQ(console.FindRow("Saving message"), 0);
  EXPECT_EQ(TheRun.SaveFileName, "SAVEMSG.TTY");
  EXPECT_TRUE(std::filesystem::is_empty("."));
  EXPECT_EQ(console.KeysLeft(), 0u);
}

TEST_F(SaveDialog, HelpLeavesOnlyThePromptOnTheScreen) {
  Put("HELP_MSG.OVL", ":edsave\r\nSAVING\r\nHOW TO SAVE\r\n:end\r\n");
  console.Type("? ");  // the help page takes one key
  SaveUntilItWaits();
  EXPECT_EQ(console.TrimmedRow(2), "Enter filename to save message text (or other option) \x1A");
  EXPECT_EQ(console.FindRow("Options:"), 0) << console.Dump();
}

TEST_F(SaveDialog, ASavedFileReadsBackToTheSameText) {
  SetText({"ZULU 1", "", "  INDENTED  WITH BLANKS", std::string(68, 'X'), "!", "", "MFR LINE"});
  const EditorState saved = Editor;
  console.Type("\r");
  SaveMessageText();

  ClearEditor();
  TheRun.InsertFileName = "SAVEMSG.TTY";
  InsertFile(false);
  EXPECT_EQ(Editor.LastLine, saved.LastLine);
  for (int n = 1; n <= EditorLineCapacity; ++n) EXPECT_EQ(Editor.EditorLines[n], saved.EditorLines[n]) << n;
  EXPECT_EQ(console.KeysLeft(), 0u);
}

TEST_F(SaveDialog, AFullDiskEndsTheProgramWithItsErrorNumber) {
  SetText({"TEXT"});
  console.Type("/dev/full\r");
  EXPECT_EQ(testing::ExitCodeOf([] { SaveMessageText(); }), ENOSPC);
}

}  // namespace
}  // namespace formix
