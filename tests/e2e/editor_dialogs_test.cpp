#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "e2e/terminal_session.h"

namespace formix::e2e {
namespace {

std::string Lines(const std::string& word, int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += word + " " + std::to_string(i) + "\r\n";
  return text;
}

std::string DeliveredSignatureFile() {
  std::ifstream file(FORMIX_SOURCE_DIR "/data/SIG_BLKS.DAT", std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// "!" at the print-ready menu takes a message file back into the editor,
// which reads the file afresh; what is added there is what gets printed.
TEST(EditorDialogs, BackFromThePrintReadyMenuToAddLines) {
  SessionOptions options;
  options.arguments = {"ORDERS.MSG"};
  options.files = {{"ORDERS.MSG", Lines("MESSAGE LINE", 45)}, {"SIG_BLKS.DAT", DeliveredSignatureFile()}};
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
  session.Send(key::Esc);
  ASSERT_TRUE(session.WaitForText("Number of pages →   4")) << session.ScreenText();
  EXPECT_TRUE(session.WaitForText("Total lines in Message →  61")) << session.ScreenText();
  EXPECT_FALSE(session.FileExists("SAVEMSG.TTY"));

  // The text is the editor's now: a second "!" starts from it, not from the file.
  session.Send("!");
  ASSERT_TRUE(session.WaitForTextOnRow(1, "Last Line: 62")) << session.ScreenText();
  session.Send(key::F10);
  ASSERT_TRUE(session.WaitForText("Enter filename to save message text (or other option) → ")) << session.ScreenText();
  session.Send(key::Enter);
  ASSERT_TRUE(session.WaitForText("Total lines in Message →  61")) << session.ScreenText();
  EXPECT_NE(session.ReadFile("SAVEMSG.TTY").find("ADDED LINE 61"), std::string::npos);
}

}  // namespace
}  // namespace formix::e2e
