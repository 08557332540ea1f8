#include "header/header_stage.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/editor.h"
#include "editor/editor_state.h"
#include "header/header_test_support.h"
#include "platform/clock.h"
#include "base/message_form.h"
#include "support/scripted_console.h"

namespace formix {
namespace {

using testing::ScriptedConsole;

const platform::CalendarDate FifthOfMarch1991{1991, 3, 5, 2};

class HeaderStage : public ::testing::Test {
 protected:
  HeaderStage() { platform::UseFixedDate(&FifthOfMarch1991); }
  ~HeaderStage() override { platform::UseFixedDate(nullptr); }
  ScriptedConsole console;
  testing::ScratchDirectory directory;
};

TEST_F(HeaderStage, WithoutTextTheRunEndsBeforeTheFileIsRead) {
  // A file that is read ends the run with error 106.
  directory.Put("SIG_BLKS.DAT", "not a number\r\n");
  console.Type("x");
  testing::Stage stage;
  EXPECT_EQ(testing::ExitCodeOf([&] { EnterHeaderInfo({}, 'F', stage.work.editor, stage.work.data); }), 0);
  EXPECT_EQ(console.TrimmedRow(2), "No text in message.  Nothing to do!");
  EXPECT_EQ(console.TrimmedRow(4), "Strike any key to return to DOS ...");
  EXPECT_EQ(console.Beeps(), 1);
  EXPECT_EQ(console.KeysLeft(), 0u);
}

const std::string FirstPass =
    "a"                   // block A
    "ns"                  // no defaults, SECRET
    "col x\roadr\r"       // CLASSIFIED BY, DECLASSIFY ON
    "p\r"                 // precedences PP and RR
    "121530Z\r"           // day-time group
    "\r2\r";              // pages from the beginning to 2

TEST_F(HeaderStage, AFirstPassReachesTheSummaryAndThePrintReadyMenu) {
  directory.Put("SIG_BLKS.DAT", "1 2 3 4 5 6 7\r\nA\r\nMaj a. baker\r\nChief, ops\r\n");
  Message message;
  testing::FillMessage(message, 45, 1);
  console.Type(FirstPass);
  testing::Stage stage;
  EXPECT_EQ(testing::ExitCodeOf([&] { EnterHeaderInfo(message, ' ', stage.work.editor, stage.work.data); }), -2);
  for (const char* row : {"             Ending on page \x1A   2 + MFR", "            Number of pages \x1A   3"}) {
    EXPECT_NE(console.FindRow(row), 0) << row << "\n" << console.Dump();
  }
  // The positions of the file reach the job the stage returns.
  console.Type(FirstPass + "\r");
  const PrintJob job = EnterHeaderInfo(message, ' ', stage.work.editor, stage.work.data);
  EXPECT_EQ(job.positions.BottomRow, 7);
  EXPECT_EQ(job.header.PageCount, 3);
  for (const char* row : {"              Classified By \x1A COL X", "     Optional DayTime Group \x1A 121530Z",
                          "                       Date \x1A MAR 91", "     Signature Block line 1 \x1A MAJ A. BAKER",
                          "             Ending on page \x1A   2 + MFR", "Waiting"}) {
    EXPECT_NE(console.FindRow(row), 0) << row << "\n" << console.Dump();
  }
}

TEST_F(HeaderStage, ReEnteringReplacesTheFieldsOfTheEarlierPass) {
  directory.Put("SIG_BLKS.DAT", "1 2 3 4 5 6 7\r\nA\r\nMaj a. baker\r\nChief, ops\r\n");
  Message message;
  testing::FillMessage(message, 45);
  console.Type(FirstPass + "R" + "\r" "typed one\rtyped two\r" "y" "\r");
  testing::Stage stage;
  const PrintJob job = EnterHeaderInfo(message, 'E', stage.work.editor, stage.work.data);
  const MessageHeader& h = job.header;
  EXPECT_EQ(h.Classification.View(), "UNCLASSIFIED");
  EXPECT_EQ(h.ClassifiedBy.View(), "COL X");  // kept, but neither shown nor printed
  EXPECT_EQ(h.ActionPrecedence.View(), "RR");
  EXPECT_EQ(h.DayTimeGroup.View(), "       ");
  EXPECT_EQ(h.SignatureLine1.View(), "TYPED ONE");
  EXPECT_EQ(h.StartPage, 1);
  EXPECT_EQ(h.StopPage, 99);
  EXPECT_EQ(console.KeysLeft(), 0u);
  EXPECT_EQ(console.TrimmedRow(1), "     Message Classification \x1A UNCLASSIFIED");
  EXPECT_EQ(console.FindRow("Classified By"), 0);
  EXPECT_EQ(console.FindRow("DayTime Group"), 0);
  EXPECT_NE(console.FindRow("             Ending on page \x1A End"), 0);
}

std::string NumberedLines(const char* prefix, int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + "\r\n";
  return text;
}

// A text read from a file: the first "!" reads that file again from disk (not
// AUTOLOAD.MSG, not the store), the second goes on with the edited text, and
// the page count follows the lines each time.
TEST_F(HeaderStage, ReturnToEditorReadsTheFileOnceThenKeepsTheEditedText) {
  const std::string F7 = ScriptedConsole::Extended(65), F10 = ScriptedConsole::Extended(68);
  directory.Put("ORDERS.MSG", NumberedLines("ON DISK ", 25));
  directory.Put("AUTOLOAD.MSG", NumberedLines("AUTOLOAD ", 3));
  testing::Stage stage;
  stage.messageFile = "ORDERS.MSG";
  testing::FillMessage(stage.message, 3);
  stage.header.PageCount = PageCountOf(stage.message);
  stage.work.textSource = 'F';

  console.Type(F10 + "\x1B");
  ReturnToEditor(stage.work);
  EXPECT_EQ(stage.work.textSource, 'E');
  EXPECT_EQ(Editor.InsertFileName.View(), "ORDERS.MSG");
  ASSERT_EQ(stage.message.body.size(), 25u);
  EXPECT_TRUE(stage.message.body[0].View().starts_with("ON DISK 1 "));
  EXPECT_EQ(stage.header.PageCount, 2);

  // The file changes on disk; the editor must not read it again.
  directory.Put("ORDERS.MSG", NumberedLines("CHANGED ", 45));
  console.Type(F7 + F7 + F7 + F7 + F7 + F10 + "\x1B");
  ReturnToEditor(stage.work);
  EXPECT_EQ(stage.work.textSource, 'E');
  ASSERT_EQ(stage.message.body.size(), 20u);
  EXPECT_TRUE(stage.message.body[0].View().starts_with("ON DISK 6 "));
  EXPECT_EQ(stage.header.PageCount, 1);
  EXPECT_EQ(console.KeysLeft(), 0u);
}

}  // namespace
}  // namespace formix
