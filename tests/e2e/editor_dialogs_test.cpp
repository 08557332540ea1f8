/*
 * Drives formix-laserjet in a terminal session through the dialogs that lead into and out of its
 * mini editor. Each test puts a message file in place, names it as the program's argument, then
 * alternates between sending keys and waiting for the screen they should bring. The waits keep the
 * steps in order: a key goes out only after its prompt has appeared, so a missing prompt ends the
 * test with the screen printed. Results are read from the counts the program displays and, where a
 * save was confirmed, from the saved file.
 */
#include <gtest/gtest.h>

#include <string>

#include "e2e/terminal_session.h"

namespace formix::e2e {
namespace {

std::string Lines(const std::string& word, int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += word + " " + std::to_string(i) + "\r\n";
  return text;
}

// "!" at the print-ready menu takes a message file back into the editor,
// which reads the file afresh; what is added there is what gets printed.
TEST(EditorDialogs, BackFromThePrintReadyMenuToAddLines) {
  SessionOptions options;
  options.arguments = {"ORDERS.MSG"};
  options.files = {{"ORDERS.MSG", Lines("MESSAGE LINE", 45)}};
  TerminalSession session("formix-laserjet", options);
  ASSERT_TRUE(session.WaitForText("Enter signature block code (or other option)")) << session.ScreenText();
  session.Send("b");
  ASSERT_TRUE(session.WaitForText("Use all header default settings? (Y/N/?/<esc>) → ")) << session.ScreenText();
  session.Send("y");
  ASSERT_TRUE(session.WaitForText("Number of pages →   3")) << session.ScreenText();

  session.Send("!");
  ASSERT_TRUE(session.WaitForText("Formix!  Mini Editor")) << session.ScreenText();
  EXPECT_TRUE(session.WaitForTextOnRow(3, "MESSAGE LINE 1 ")) << session.ScreenText();
  EXPECT_TRUE(session.WaitForTextOnRow(1, "Last Line: 45")) << session.ScreenText();
  session.Send(key::CtrlPageDown);
  std::string added;
  for (int i = 46; i <= 61; ++i) added += "added line " + std::to_string(i) + "\r";
  session.Send(added);
  ASSERT_TRUE(session.WaitForTextOnRow(1, "Last Line: 62")) << session.ScreenText();
  session.Send(key::F10);
  ASSERT_TRUE(session.WaitForText("Enter filename to save message text (or other option) → ")) << session.ScreenText();
  // Esc goes on with the edited text without saving it, which the check for a missing SAVEMSG.TTY
  // confirms further down.
  session.Send(key::Esc);
  ASSERT_TRUE(session.WaitForText("Number of pages →   4")) << session.ScreenText();
  EXPECT_TRUE(session.WaitForText("Total lines in Message →  61")) << session.ScreenText();
  EXPECT_FALSE(session.FileExists("SAVEMSG.TTY"));

  // The text is the editor's now: a second "!" starts from it, not from the file.
  session.Send("!");
  // A fresh read of ORDERS.MSG would show 45 here.
  ASSERT_TRUE(session.WaitForTextOnRow(1, "Last Line: 62")) << session.ScreenText();
  session.Send(key::F10);
  ASSERT_TRUE(session.WaitForText("Enter filename to save message text (or other option) → ")) << session.ScreenText();
  // Enter alone accepts the name offered, SAVEMSG.TTY. The lines were typed in lower case but are
  // found there in capitals.
  session.Send(key::Enter);
  ASSERT_TRUE(session.WaitForText("Total lines in Message →  61")) << session.ScreenText();
  EXPECT_NE(session.ReadFile("SAVEMSG.TTY").find("ADDED LINE 61"), std::string::npos);
}

// A file whose lines are too wide for the form goes to the editor, which
// splits them; the save dialog that comes with F10 keeps the edited text.
TEST(EditorDialogs, OverlongLinesOfAFileAreSplitInTheEditor) {
  // 60 + 1 + 20 = 81 characters, more than the 68 of a form line, with a single space where the
  // line can be split.
  const std::string wide = std::string(60, 'A') + " " + std::string(20, 'B');
  SessionOptions options;
  options.arguments = {"WIDE.MSG"};
  options.files = {{"WIDE.MSG", "FIRST\r\n" + wide + "\r\nLAST\r\n"}};
  TerminalSession session("formix-laserjet", options);
  ASSERT_TRUE(session.WaitForText("any other key to continue on to mini-editor.")) << session.ScreenText();
  session.Send(" ");
  ASSERT_TRUE(session.WaitForText("Splitting Line  2 into two lines:")) << session.ScreenText();
  EXPECT_TRUE(session.WaitForText(" -> " + std::string(60, 'A'))) << session.ScreenText();
  ASSERT_TRUE(session.WaitForText("Strike any key to continue ... ")) << session.ScreenText();
  session.Send(" ");
  ASSERT_TRUE(session.WaitForText("Formix!  Mini Editor")) << session.ScreenText();
  EXPECT_TRUE(session.WaitForTextOnRow(5, std::string(20, 'B'))) << session.ScreenText();
  EXPECT_TRUE(session.WaitForTextOnRow(6, "LAST")) << session.ScreenText();

  session.Send(key::F10);
  ASSERT_TRUE(session.WaitForText("Enter filename to save message text (or other option) → ")) << session.ScreenText();
  session.Send(key::Enter);
  ASSERT_TRUE(session.WaitForText("Enter signature block code (or other option)")) << session.ScreenText();
  // Saved lines are padded to 68 columns: FIRST gets 63 spaces. The argument must not be longer
  // than 68, as the unsigned subtraction would wrap around.
  auto saved = [](const std::string& line) { return line + std::string(68 - line.size(), ' ') + "\r\n"; };
  EXPECT_EQ(session.ReadFile("SAVEMSG.TTY"),
            saved("FIRST") + saved(std::string(60, 'A') + " ") + saved(std::string(20, 'B')) + saved("LAST"));
}

// 400 message lines, the "!" line and 100 MFR lines are one more than the
// editor's 500: going back into the editor says how much stays out, and
// what comes back from it is what the editor held.
TEST(EditorDialogs, BackIntoTheEditorSaysWhatOfAFullTextIsLeftOut) {
  SessionOptions options;
  options.arguments = {"FULL.MSG"};
  // 400 + 1 + 100 = 501 lines, so exactly one does not fit.
  options.files = {{"FULL.MSG", Lines("BODY LINE", 400) + "!\r\n" + Lines("MFR LINE", 100)}};
  TerminalSession session("formix-laserjet", options);
  ASSERT_TRUE(session.WaitForText("Enter signature block code (or other option)")) << session.ScreenText();
  // Sent at the signature block question this time, before the print-ready menu has been reached.
  session.Send("!");
  ASSERT_TRUE(session.WaitForText("Strike any key to continue ...")) << session.ScreenText();
  EXPECT_TRUE(session.WaitForText("Input file was truncated!")) << session.ScreenText();
  EXPECT_TRUE(session.WaitForText("The last line of the file is left out.")) << session.ScreenText();
  session.Send(" ");
  ASSERT_TRUE(session.WaitForTextOnRow(1, "Last Line:500")) << session.ScreenText();
  session.Send(key::CtrlPageDown);
  EXPECT_TRUE(session.WaitForTextOnRow(22, "MFR LINE 99 ")) << session.ScreenText();
  session.Send(key::F10);
  ASSERT_TRUE(session.WaitForText("Enter filename to save message text (or other option) → ")) << session.ScreenText();
  session.Send(key::Esc);
  ASSERT_TRUE(session.WaitForText("Enter signature block code (or other option)")) << session.ScreenText();
  // A signature block and the header defaults have to be answered before the line counts appear.
  session.Send("a");
  ASSERT_TRUE(session.WaitForText("Use all header default settings? (Y/N/?/<esc>) → ")) << session.ScreenText();
  session.Send("y");
  EXPECT_TRUE(session.WaitForText("Total lines in Message → 400")) << session.ScreenText();
  // The "!" line counts in neither total: 400 message lines and 99 MFR lines make 499 of the
  // editor's 500.
  EXPECT_TRUE(session.WaitForText("Number of MFR lines →  99")) << session.ScreenText();
}

}  // namespace
}  // namespace formix::e2e
