/*
 * Runs the built programs in terminal sessions and checks the main menu by the text, colours and
 * blinking of screen cells. The first test goes through a table of four builds, whose entries
 * supply the expected printer name and decide whether the softfont option is listed. The other two
 * tests start a single build each, for a missing command-line file and for the exit keys. Each
 * session is read or sent keys only after "Waiting " has appeared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/terminal_session.h"

namespace formix::e2e {
namespace {

struct Build {
  const char* program;
  const char* printerName;
  bool hasSoftFontLine;
};

// Printer names are padded to 11 characters, so the coloured check at column 40 also covers the
// blanks after a shorter name.
const Build Builds[] = {
    {"formix-laserjet", "HP LaserJet", true},
    {"formix-qms", "QMS Kiss   ", false},
    {"formix-alps", "ALPS w/Crtg", false},
    {"formix-nec", "NEC w/OCR  ", false},
};

struct OptionLine {
  const char* label;  // 13 columns, "Options:  " included on the first line
  const char* description;
};

// The L line goes in third, so D, ? and <esc> each stand one row lower in a build that has it.
std::vector<OptionLine> MainMenuLines(bool hasSoftFontLine) {
  std::vector<OptionLine> lines{
      {"Options:  F  ", " To read message text from external WordStar or ASCII file"},
      {"          E  ", " To enter the message text directly with mini-editor"}};
  if (hasSoftFontLine) lines.push_back({"          L  ", " To load OCR-A softfont into printer memory"});
  lines.push_back({"          D  ", " Describe this program to me"});
  lines.push_back({"          ?  ", " Help!  Explain these options to me"});
  lines.push_back({"       <esc> ", " To exit FORMIX without any further action"});
  return lines;
}

// Takes a string because a glyph such as ═ is several bytes in UTF-8, which the count-and-char
// constructor of std::string cannot repeat.
std::string Repeated(std::string_view text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

TEST(MainMenu, TitleScreenStaysAboveTheMenuInEveryBuild) {
  for (const Build& build : Builds) {
    SCOPED_TRACE(build.program);
    TerminalSession session(build.program);
    ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();

    constexpr int Green = 2, Black = 0;
    // A corner at column 24 and 31 bars in columns 25 to 55 put the right edge at column 56, where
    // the side walls are checked below.
    EXPECT_TRUE(session.Shows(24, 1, "╔" + Repeated("═", 31) + "╗", Green, Black));
    EXPECT_TRUE(session.Shows(24, 5, "╠" + Repeated("═", 31) + "╣", Green, Black));
    EXPECT_TRUE(session.Shows(24, 11, "╚" + Repeated("═", 31) + "╝", Green, Black));
    for (int row : {2, 3, 4, 6, 7, 8, 9, 10}) {
      EXPECT_TRUE(session.Shows(24, row, "║", Green, Black));
      EXPECT_TRUE(session.Shows(56, row, "║", Green, Black));
    }
    EXPECT_TRUE(session.Shows(31, 2, "F O R M I X !", 14, Black));
    EXPECT_TRUE(session.Shows(33, 3, "v3.6, 16 Jan 91", 3, Black));
    EXPECT_TRUE(session.Shows(31, 4, "Printer: ", 3, Black));
    EXPECT_TRUE(session.Shows(40, 4, build.printerName, 7, 1));
    EXPECT_TRUE(session.Shows(29, 7, "Formats and prints files", 3, Black));
    EXPECT_TRUE(session.Shows(34, 8, "for a DD173/2", 3, Black));
    EXPECT_TRUE(session.Shows(31, 9, "(Joint Messageform)", 3, Black));

    // The menu starts a line below the title screen's cursor (column 9, row 12).
    EXPECT_EQ(session.Text(1, 13, 10), "Main Menu ") << session.ScreenText();
    int row = 15;
    for (const OptionLine& line : MainMenuLines(build.hasSoftFontLine)) {
      EXPECT_EQ(session.Text(1, row, 13), line.label) << session.ScreenText();
      EXPECT_EQ(session.CellAt(14, row).character, U'\u2192') << "row " << row;
      std::string description = line.description;
      // The byte count serves as a column count because the descriptions are plain ASCII; the
      // arrow is not, so its cell is compared by itself.
      EXPECT_EQ(session.Text(15, row, static_cast<int>(description.size())), description) << session.ScreenText();
      ++row;
    }
    // One row stays between the last option and the prompt: six options fill rows 15 to 20 and put
    // it on row 22, five put it on row 21.
    EXPECT_EQ(session.Text(1, row + 1, 8), "Waiting ") << session.ScreenText();
  }
}

// Only the first argument counts; a name that is not found blinks above the menu.
TEST(MainMenu, MissingCommandLineFileIsReportedAboveTheMenu) {
  SessionOptions options;
  options.arguments = {"NOSUCH.MSG", "THERE.MSG"};
  // The second file does exist, so a program that went on to later arguments would find it.
  options.files = {{"THERE.MSG", "A message that must not be read.\r\n"}};
  TerminalSession session("formix-nec", options);
  ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
  EXPECT_TRUE(session.Shows(9, 12, "Filename given on command line not found", 13, 0));
  EXPECT_TRUE(session.CellAt(9, 12).blink);
  // Column 9 is the last letter of "Main Menu", so this shows that blinking ends with the notice.
  EXPECT_FALSE(session.CellAt(9, 14).blink);
  EXPECT_EQ(session.Text(1, 14, 9), "Main Menu") << session.ScreenText();
}

// Esc and upper-case X end the program from the main menu without printing anything.
TEST(MainMenu, ExitKeysEndTheRunCleanly) {
  for (std::string_view exitKey : {key::Esc, std::string_view("X")}) {
    SCOPED_TRACE(exitKey == key::Esc ? "Esc" : "X");
    TerminalSession session("formix-laserjet");
    ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
    session.Send(exitKey);
    EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
    EXPECT_TRUE(session.WaitForText("FORMIX completed, returning to DOS.")) << session.ScreenText();
    EXPECT_TRUE(session.TerminalRestored());
    EXPECT_FALSE(session.FileExists("LPT1.PRN"));
  }
}

}  // namespace
}  // namespace formix::e2e
