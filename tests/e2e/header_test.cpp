/*
 * Drives whole program runs from a message file named on the command line through the signature
 * menu and the header stage to the print-ready menu and the exit. Each test describes its files
 * and arguments in SessionOptions, starts a TerminalSession with them, and sends a key only after
 * the prompt it answers has shown. What is checked is the text, place and colour of the screen,
 * then the exit code and the printer capture LPT1.PRN. Small helpers supply a long message, the
 * signature file of the source tree and the date expected in the header.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/terminal_session.h"

namespace formix::e2e {
namespace {

// Colour numbers for the last two arguments of Shows, foreground first and background second. Blue
// and Black serve as backgrounds here.
constexpr int Normal = 3, Key = 12, Title = 10, Input = 7, Blue = 1, Black = 0;

// The number in each line lets a test tell which line stands on a given row. Forty-five lines are
// reported as three pages in the summary.
std::string FortyFiveLines() {
  std::string text;
  for (int i = 1; i <= 45; ++i) text += "MESSAGE LINE " + std::to_string(i) + "\r\n";
  return text;
}

std::string DeliveredSignatureFile() {
  // Binary mode keeps the file's own line ends. A file that cannot be opened yields an empty
  // string here, not an error.
  std::ifstream file(FORMIX_SOURCE_DIR "/data/SIG_BLKS.DAT", std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::string ThisMonthAndYear() {
  static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900, so 2007 is 107: 107 % 100 + 100 is 107, and dropping the first digit
  // leaves "07" with its leading zero.
  return std::string(months[local.tm_mon]) + " " + std::to_string(local.tm_year % 100 + 100).substr(1);
}

// A file named on the command line, a block of the delivered SIG_BLKS.DAT
// (found in the current directory, as an operator's own copy would be),
// the defaults, a look at the text, the summary and the print-ready menu.
TEST(HeaderStage, FromTheCommandLineToThePrintReadyMenu) {
  SessionOptions options;
  options.arguments = {"ORDERS.MSG"};
  options.files = {{"ORDERS.MSG", FortyFiveLines()}, {"SIG_BLKS.DAT", DeliveredSignatureFile()}};
  TerminalSession session("formix-laserjet", options);
  ASSERT_TRUE(session.WaitForText("Enter signature block code (or other option)")) << session.ScreenText();
  EXPECT_TRUE(session.Shows(1, 1, "Code → Signature Block", Title, Black));
  // The heading stands twice because the blocks are set in two columns, A on the left and B on the
  // right.
  EXPECT_TRUE(session.Shows(39, 1, "Code → Signature Block", Title, Black));
  EXPECT_TRUE(session.Shows(2, 3, "A", Key, Black));
  // The arrow takes one cell, so the name begins at column 4, right above the second line of the
  // block.
  EXPECT_TRUE(session.Shows(3, 3, "→ROBERT J. HALLORAN, LTC, USA", Normal, Black));
  EXPECT_TRUE(session.Shows(4, 4, "COMMANDER, 2D SIGNAL BATTALION", Normal, Black));
  EXPECT_TRUE(session.Shows(40, 3, "B", Key, Black));
  EXPECT_TRUE(session.Shows(42, 4, "CHIEF, COMMUNICATIONS SQUADRON", Normal, Black));

  session.Send("b");
  ASSERT_TRUE(session.WaitForText("Use all header default settings? (Y/N/?/<esc>) → ")) << session.ScreenText();
  session.Send("y");
  ASSERT_TRUE(session.WaitForText("Waiting")) << session.ScreenText();
  EXPECT_TRUE(session.Shows(1, 1, "     Message Classification → ", Normal, Black)) << session.ScreenText();
  // The label with its arrow and blanks fills 30 cells, which puts the value at column 31.
  EXPECT_TRUE(session.Shows(31, 1, "UNCLASSIFIED", Input, Blue));
  EXPECT_TRUE(session.RowText(2).starts_with("                       Date → " + ThisMonthAndYear())) << session.ScreenText();
  EXPECT_TRUE(session.RowText(3).starts_with("    Action/Info Precedences → RR/RR")) << session.ScreenText();
  EXPECT_TRUE(session.Shows(31, 5, "MARGARET A. OKONKWO, MAJ, USAF", Input, Blue)) << session.ScreenText();
  EXPECT_TRUE(session.Shows(31, 6, "CHIEF, COMMUNICATIONS SQUADRON", Input, Blue));
  EXPECT_TRUE(session.RowText(8).starts_with("     Total lines in Message →  45")) << session.ScreenText();
  EXPECT_TRUE(session.RowText(9).starts_with("            Number of pages →   3")) << session.ScreenText();
  EXPECT_TRUE(session.RowText(11).starts_with("     Print starting at page → Beginning")) << session.ScreenText();
  EXPECT_TRUE(session.RowText(12).starts_with("             Ending on page → End")) << session.ScreenText();
  EXPECT_TRUE(session.Shows(1, 14, "Please insert DD173/2 form and insure the printer is setup for OCR-A printing",
                            Title, Black));
  EXPECT_TRUE(session.Shows(1, 16, "Options:  ", 11, Black));
  EXPECT_TRUE(session.Shows(11, 16, "<enter> ", Key, Black));

  session.Send("=");
  ASSERT_TRUE(session.WaitForText("Page  1 of 3")) << session.ScreenText();
  EXPECT_EQ(session.Text(1, 22, 16), "MESSAGE LINE 20 ");
  session.Send(key::Esc);
  // The summary has to be back before the next Esc goes out; otherwise that key could still be
  // taken by the text view.
  ASSERT_TRUE(session.WaitForTextOnRow(1, "     Message Classification")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForText("Waiting")) << session.ScreenText();

  session.Send(key::Esc);
  ASSERT_TRUE(session.WaitForText("Do you wish to abort and exit FORMIX? ")) << session.ScreenText();
  session.Send("y");
  EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
  EXPECT_TRUE(session.WaitForText("Aborting to DOS")) << session.ScreenText();
  EXPECT_TRUE(session.TerminalRestored());
  // The run was aborted at the menu, so no printer output may exist.
  EXPECT_FALSE(session.FileExists("LPT1.PRN"));
}

// An escape sequence in a signature line of SIG_BLKS.DAT never reaches the
// printer as a command: its ESC is a blank on the screen and on the form, and
// the signature screen names the line once.
TEST(HeaderStage, ControlBytesInASignatureLineArePrintedAsBlanks) {
  SessionOptions options;
  options.arguments = {"SHORT.MSG"};
  options.files = {{"SHORT.MSG", "FIRST LINE\r\nSECOND LINE\r\n"},
                   {"SIG_BLKS.DAT", "5 2 5 7 8.5 53 60\r\nA\r\nMAJ \x1b(s3BSMITH\r\nCOMMANDER\r\n"}};
  TerminalSession session("formix-nec", options);
  const std::string note = "Control characters in SIG_BLKS.DAT line 3 are now blanks.";
  ASSERT_TRUE(session.WaitForText("Enter signature block code (or other option)")) << session.ScreenText();
  EXPECT_TRUE(session.Shows(3, 3, "→MAJ  (s3BSMITH", Normal, Black)) << session.ScreenText();
  EXPECT_TRUE(session.WaitForText(note)) << session.ScreenText();
  // Looking at the text and coming back draws the signature screen anew, which is how the test
  // sees that the note is not repeated.
  session.Send("=");
  ASSERT_TRUE(session.WaitForText("Page  1 of 1")) << session.ScreenText();
  session.Send(key::Esc);
  ASSERT_TRUE(session.WaitForText("Enter signature block code (or other option)")) << session.ScreenText();
  EXPECT_EQ(session.ScreenText().find(note), std::string::npos) << session.ScreenText();
  session.Send("a");
  ASSERT_TRUE(session.WaitForText("Use all header default settings? (Y/N/?/<esc>) → ")) << session.ScreenText();
  session.Send("y");
  ASSERT_TRUE(session.WaitForText("Waiting")) << session.ScreenText();
  // The header shows the line in capitals, so the s of the file is an S from here on.
  EXPECT_TRUE(session.Shows(31, 5, "MAJ  (S3BSMITH", Input, Blue)) << session.ScreenText();
  session.Send(key::Enter);
  EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
  const std::string printed = session.ReadFile("LPT1.PRN");
  EXPECT_NE(printed.find("\r\nMAJ  (S3BSMITH\r\nCOMMANDER\r\n"), std::string::npos) << printed;
  // Searches for ESC together with the parenthesis that followed it in the file, so an ESC in any
  // other combination does not fail the check.
  EXPECT_EQ(printed.find("\x1b("), std::string::npos) << printed;
}

}  // namespace
}  // namespace formix::e2e
