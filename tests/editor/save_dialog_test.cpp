#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "dialog_fixture.h"
#include "editor/editor.h"
#include "printing/laserjet/laserjet_profile.h"
#include "shell/main_flow.h"
#include "editor/editor_state.h"
#include "platform/file_system.h"
#include "platform/screen_model.h"
#include "base/message_form.h"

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
void SaveUntilItWaits() { EXPECT_EQ(testing::ExitCodeOf([] { SaveMessageText(Editor); }), -2); }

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
  SaveMessageText(Editor);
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
  SaveMessageText(Editor);
  EXPECT_EQ(Contents("SAVEMSG.TTY"), FileOf({"CHANGED"}));
}

TEST_F(SaveDialog, ATypedNameIsSavedInCapitalsAndProposedNextTime) {
  SetText({"TEXT"});
  console.Type("mine.msg\r");
  SaveMessageText(Editor);
  EXPECT_EQ(Contents("MINE.MSG"), FileOf({"TEXT"}));
  EXPECT_EQ(Editor.SaveFileName, "MINE.MSG");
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
  EXPECT_EQ(console.TrimmedRow(row + 1), "Nothing was saved; the text is still in the editor.");
  EXPECT_EQ(console.TrimmedRow(row + 2), "Strike any key to continue ...");
  EXPECT_EQ(console.Beeps(), 1);
  EXPECT_EQ(Editor.SaveFileName, "NODIR\\X.MSG");
  EXPECT_TRUE(std::filesystem::is_empty("."));
}

TEST_F(SaveDialog, OneBlankLineIsSixtyEightBlanks) {
  console.Type("\r");
  SaveMessageText(Editor);
  EXPECT_EQ(Contents("SAVEMSG.TTY"), std::string(68, ' ') + "\r\n");
}

TEST_F(SaveDialog, ANameErasedToNothingWritesNothingAndAsksAgain) {
  SetText({"TEXT"});
  console.Type("a\b\r\x1b");
  SaveMessageText(Editor);
  EXPECT_EQ(console.Beeps(), 1);
  EXPECT_EQ(console.FindRow("Saving message"), 0);
  EXPECT_EQ(Editor.SaveFileName, "SAVEMSG.TTY");
  EXPECT_TRUE(std::filesystem::is_empty("."));
  EXPECT_EQ(console.KeysLeft(), 0u);
}

// Esc, a function key (0 and its scan code) or Ctrl-G typed into a name.
TEST_F(SaveDialog, ANameWithControlCharactersIsRefused) {
  for (const std::string& typed : {std::string("ab\x1b" "c"), std::string("ab\0;", 4), std::string("a\x07")}) {
    SCOPED_TRACE(::testing::PrintToString(typed));
    testing::ScriptedConsole fresh;
    SetText({"TEXT"});
    fresh.Type(typed + "\r");
    SaveUntilItWaits();
    EXPECT_EQ(fresh.TrimmedRow(fresh.Screen().CursorRow()),
              "Enter filename to save message text (or other option) \x1A");
    const int row = fresh.FindRow("A file name cannot hold control characters: nothing was saved.");
    ASSERT_NE(row, 0) << fresh.Dump();
    EXPECT_EQ(fresh.Screen().At(1, row).attribute, (platform::Attribute{13, true, 0}));
    EXPECT_EQ(fresh.Beeps(), 1);
    EXPECT_EQ(fresh.FindRow("Saving message"), 0);
    EXPECT_EQ(Editor.SaveFileName, "SAVEMSG.TTY");
    EXPECT_TRUE(std::filesystem::is_empty("."));
    EXPECT_EQ(fresh.KeysLeft(), 0u);
  }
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
  SaveMessageText(Editor);

  ClearEditor();
  Editor.InsertFileName = "SAVEMSG.TTY";
  InsertFile(Editor, false);
  EXPECT_EQ(Editor.LastLine, saved.LastLine);
  for (int n = 1; n <= EditorLineCapacity; ++n) EXPECT_EQ(Editor.EditorLines[n], saved.EditorLines[n]) << n;
  EXPECT_EQ(console.KeysLeft(), 0u);
}

// Lines beginning with "." would be skipped as dot commands when the file is
// read back: the save names them and asks; B keeps them on the form one
// column to the right, Y as typed, Esc writes nothing.
TEST_F(SaveDialog, LinesBeginningWithADotAreNamedBeforeTheSave) {
  const std::vector<std::string> text{"FIRST", ".PA NOT A COMMAND", "!", "." + std::string(67, 'D')};
  struct Case {
    const char* keys;
    std::vector<std::string> file;  // empty: nothing written
  };
  for (const Case& c : {Case{"\rxb", {"FIRST", " .PA NOT A COMMAND", "!", " ." + std::string(67, 'D')}},
                        Case{"\ry", text}, Case{"\r\x1b", {}}}) {
    SCOPED_TRACE(c.keys);
    std::filesystem::remove("SAVEMSG.TTY");
    SetText(text);
    console.Type("\r");
    SaveUntilItWaits();
    const int row = console.FindRow("2 lines begin with \".\" (lines 2 and 4).");
    ASSERT_NE(row, 0) << console.Dump();
    EXPECT_EQ(console.TrimmedRow(row + 1), "Read back as a message, the file skips them as WordStar dot commands.");
    EXPECT_EQ(console.Row(row + 2, 1, 56), "Save as typed (Y) or with a blank in front of each (B)? ");
    console.Type(c.keys);
    EXPECT_EQ(testing::ExitCodeOf([] { SaveMessageText(Editor); }), -1);
    if (c.file.empty()) {
      EXPECT_FALSE(std::filesystem::exists("SAVEMSG.TTY"));
      continue;
    }
    std::string expected;
    for (const std::string& line : c.file) expected += (line.size() < 68 ? PadRight(line, 68) : line) + "\r\n";
    EXPECT_EQ(Contents("SAVEMSG.TTY"), expected);
  }
  EXPECT_EQ(console.Beeps(), 1);  // for the x
}

// A write that fails anywhere in the file leaves the old file as it was and
// the text in the editor; "done!" is never shown, and the failure is.
TEST_F(SaveDialog, AFailedWriteKeepsTheOldFileAndReturnsToTheEditor) {
  struct Case {
    const char* name;
    int failingWrite;
    int error;
  } const cases[] = {
      {"disk full at the first line", 1, ENOSPC},
      {"disk full at the last line", 3, ENOSPC},
      {"an I/O error in between", 2, EIO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put("SAVEMSG.TTY", "OLD TEXT\r\n");
    SetText({"NEW", "TEXT", "HERE"});
    const EditorState before = Editor;
    platform::SetWriteFault(c.failingWrite, c.error);
    console.Type("\ry");
    SaveOutcome outcome = SaveOutcome::Saved;
    EXPECT_EQ(testing::ExitCodeOf([&] { outcome = SaveMessageText(Editor); }),
        -2) << "waits for a key under the failure";
    platform::SetWriteFault(0, 0);
    const int row = console.FindRow("ERR #" + std::to_string(c.error) + ":  Problem writing output file!");
    ASSERT_NE(row, 0) << console.Dump();
    EXPECT_EQ(console.TrimmedRow(row + 1), "Nothing was saved; the text is still in the editor.");
    EXPECT_EQ(console.FindRow("done!"), 0);
    EXPECT_EQ(Contents("SAVEMSG.TTY"), "OLD TEXT\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1);

    platform::SetWriteFault(c.failingWrite, c.error);
    console.Type("\ry ");
    outcome = SaveMessageText(Editor);
    platform::SetWriteFault(0, 0);
    EXPECT_EQ(outcome, SaveOutcome::Failed);
    EXPECT_EQ(console.Row(1, 1, 20), "Formix!  Mini Editor");
    EXPECT_TRUE(std::equal(Editor.EditorLines.begin(), Editor.EditorLines.end(), before.EditorLines.begin()));
    EXPECT_EQ(Editor.LastLine, 3);
    EXPECT_EQ(Editor.SaveFileName, "SAVEMSG.TTY");
  }
}

// A pipe or a device is refused by name and never opened (a pipe would hold
// the program for good); the prompt comes again for another name.
TEST_F(SaveDialog, APipeOrADeviceIsRefusedWithoutBeingOpened) {
  ASSERT_EQ(mkfifo("PIPE.MSG", 0600), 0);
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {
      {"pipe.msg", "PIPE.MSG is a named pipe, not a file: nothing was saved."},
      {"/dev/full", "/DEV/FULL is a device, not a file: nothing was saved."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    SetText({"TEXT"});
    console.Type(std::string(c.typed) + "\r");
    SaveUntilItWaits();
    const int row = console.FindRow(c.message);
    ASSERT_NE(row, 0) << console.Dump();
    EXPECT_EQ(console.FindRow("File already exists."), 0);
    EXPECT_EQ(console.TrimmedRow(console.Screen().CursorRow()),
              "Enter filename to save message text (or other option) \x1A");
    console.Type("\x1b");
    EXPECT_EQ(SaveMessageText(Editor), SaveOutcome::Left);
  }
}

// What exists only in memory, step by step through the editor's life: the
// text it holds while it runs, the store it handed back without a save.
TEST_F(SaveDialog, UnsavedTextIsWhatNoFileHolds) {
  const std::string F10 = testing::ScriptedConsole::Extended(68);
  const LaserJetProfile laserJet;
  formix::RunValues main(laserJet, nullptr);
  main.text.message.body = {"ALPHA"};
  auto run = [&](const std::string& keys) {
    console.Type(keys);
    return testing::ExitCodeOf([&main] { main.text = RunEditor(main.Editor(), &main.text); });
  };
  auto UnsavedText = [&main] { return formix::UnsavedText(main); };

  EXPECT_EQ(run("x" + F10 + "\r"), -1) << "typed, then saved";
  EXPECT_EQ(UnsavedText(), "");
  EXPECT_EQ(run(F10 + "\x1b"), -1) << "nothing typed since";
  EXPECT_EQ(UnsavedText(), "");

  EXPECT_EQ(run("y"), -2) << "typed, the editor still runs";
  EXPECT_EQ(UnsavedText(), PadRight("YXALPHA", 68) + "\r\n" + PadRight("", 68) + "\r\n");

  EXPECT_EQ(run("z" + F10 + "\x1b"), -1) << "typed, handed back without a save";
  EXPECT_EQ(UnsavedText(), PadRight("ZXALPHA", 68) + "\r\n");
  EXPECT_EQ(run(F10 + "\x1b"), -1) << "a store that was never saved stays unsaved";
  EXPECT_EQ(UnsavedText(), PadRight("ZXALPHA", 68) + "\r\n");
  EXPECT_EQ(run(F10 + "\ry"), -1) << "saved at last";
  EXPECT_EQ(UnsavedText(), "");
  EXPECT_EQ(run("q" + testing::ScriptedConsole::Extended(22)), -2) << "typed, then undone with Alt-U";
  EXPECT_EQ(UnsavedText(), "");
  EXPECT_EQ(Contents("SAVEMSG.TTY"), FileOf({"ZXALPHA", ""}));
}

// ^K W with a block shown writes the block alone, under a name of its own,
// and the text stays as unsaved as it was.
TEST_F(SaveDialog, TheMarkedBlockAloneGoesIntoItsOwnFile) {
  SetText({"FROM HQ", "TO CINCUSNAVEUR LONDON UK", "INFO ALL SHIPS"});
  NoteTextNotInFile(Editor);
  Editor.BlockBegin = {2, 4};
  Editor.BlockEnd = {3, 5};
  console.Type("part2.msg\r");
  EXPECT_EQ(WriteBlockToFile(Editor), SaveOutcome::Saved);
  EXPECT_EQ(Contents("PART2.MSG"), "CINCUSNAVEUR LONDON UK\r\nINFO\r\n");
  EXPECT_TRUE(TextOnlyInMemory(Editor));
  EXPECT_EQ(Editor.SaveFileName.View(), "SAVEMSG.TTY");
  // The next block write proposes that name, and asks before replacing the file.
  console.Type("\r");
  EXPECT_EQ(testing::ExitCodeOf([] { WriteBlockToFile(Editor); }), -2);
  EXPECT_NE(console.FindRow("  Do you want to overwrite current file, PART2.MSG?"), 0) << console.Dump();
}

// Whole lines marked from column 1 to column 1 are those lines: the line
// the end mark stands on adds no empty line to the file.
TEST_F(SaveDialog, ABlockOfWholeLinesIsWrittenAsThoseLines) {
  SetText({"FROM HQ", "TO CINCUSNAVEUR LONDON UK", "INFO ALL SHIPS"});
  Editor.BlockBegin = {1, 1};
  Editor.BlockEnd = {3, 1};
  console.Type("lines.msg\r");
  EXPECT_EQ(WriteBlockToFile(Editor), SaveOutcome::Saved);
  EXPECT_EQ(Contents("LINES.MSG"), "FROM HQ\r\nTO CINCUSNAVEUR LONDON UK\r\n");
}

}  // namespace
}  // namespace formix
