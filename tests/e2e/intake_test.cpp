/*
 * Follows a message file from its name to the point where the program has read it, with the name
 * given on the command line or typed at the file prompt. The signature menu is the sign of
 * success, while a failed name or a directory listing leads back to a new prompt. Tests that type
 * a name reach the prompt through OpenFileSubMenu. Where a new prompt follows, they wait for the
 * cursor to reach its row before they compare the screen.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/terminal_session.h"

namespace formix::e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view FilePrompt = "Enter filename to use for message text (or other option) → ";
constexpr std::string_view SignatureMenu = "Enter signature block code (or other option)";
// Message text followed by a "!" line, which sets off the MFR section.
const std::string Message = "FM CDR 24TH INF DIV\r\nTO CDR XVIII ABN CORPS\r\nBT\r\n!\r\nMFR LINE\r\n";

// Waits for the file prompt of the main menu's file sub-menu.
void OpenFileSubMenu(TerminalSession& session) {
  ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
  session.Send("f");
  ASSERT_TRUE(session.WaitForText(FilePrompt)) << session.ScreenText();
}

TEST(Intake, CommandLineFileFoundOnlyAlongPathIsReadWithoutTheMenu) {
  std::string pattern = ::testing::TempDir() + "formix-e2e-path-XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path elsewhere = pattern;
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // program starts.
  std::ofstream(elsewhere / "FAR.MSG", std::ios::binary) << Message;
  SessionOptions options;
  options.arguments = {"far.msg"};
  // The right directory comes last, behind one that does not exist, so the search has to pass over
  // a bad entry. The name is also given in small letters while the file has capitals.
  options.environment = {{"PATH", std::string(FORMIX_SOURCE_DIR) + "/data:/no/such/dir:" + elsewhere.string()}};
  {
    // The inner block ends the session before the directory it reads from is removed.
    TerminalSession session("formix-laserjet", options);
    // The signature menu comes only for a message with text in it.
    ASSERT_TRUE(session.WaitForText(SignatureMenu)) << session.ScreenText();
    // Output holds what was sent since the start, so even a menu that was soon overwritten would
    // be found.
    EXPECT_EQ(session.Output().find("Main Menu"), std::string::npos);
    EXPECT_FALSE(session.FileExists("FAR.MSG"));
  }
  fs::remove_all(elsewhere);
}

TEST(Intake, NameTypedInLowerCaseOpensTheFileInCapitals) {
  SessionOptions options;
  options.files = {{"MSG.TXT", Message}};
  TerminalSession session("formix-qms", options);
  OpenFileSubMenu(session);
  session.Send("msg.txt\r");
  ASSERT_TRUE(session.WaitForText(SignatureMenu)) << session.ScreenText();
  EXPECT_EQ(session.Output().find("File not found"), std::string::npos);
}

TEST(Intake, FileNotFoundBlinksWithABeepAndAsksAgain) {
  TerminalSession session("formix-alps");
  OpenFileSubMenu(session);
  // Only a beep after this point counts as the answer to the wrong name.
  const std::size_t before = session.Output().size();
  session.Send("nosuch.msg\r");
  ASSERT_TRUE(session.WaitForText("File not found")) << session.ScreenText();
  // The report is on row 11 and the new prompt on row 13; the cursor gets there once the prompt is
  // being written.
  ASSERT_TRUE(session.WaitUntil([&] { return session.Cursor().row == 13; })) << session.ScreenText();
  EXPECT_TRUE(session.Shows(1, 11, "File not found", 13, 0));
  EXPECT_TRUE(session.CellAt(1, 11).blink);
  EXPECT_NE(session.Output().find('\a', before), std::string::npos) << "no beep";
  EXPECT_TRUE(session.RowText(13).starts_with(std::string(FilePrompt))) << session.ScreenText();
}

TEST(Intake, StarListsTheDirectoryBelowThePrompt) {
  SessionOptions options;
  options.files = {{"ONE.MSG", Message}};
  TerminalSession session("formix-nec", options);
  OpenFileSubMenu(session);
  session.Send("*");
  ASSERT_TRUE(session.WaitForText("Directory of files in ")) << session.ScreenText();
  ASSERT_TRUE(session.WaitUntil([&] { return session.Cursor().row == 14; })) << session.ScreenText();
  // The prompt fills 59 cells, the arrow counting as one, so the star is the sixtieth.
  EXPECT_EQ(session.Text(1, 9, 60), std::string(FilePrompt) + "*") << session.ScreenText();
  // The heading takes 22 cells, so the path begins at column 23; its first 30 characters are
  // compared.
  const std::string shown = session.WorkingDirectory().string().substr(0, 30);
  EXPECT_TRUE(session.Shows(1, 11, "Directory of files in ", 11, 0)) << session.ScreenText();
  EXPECT_TRUE(session.Shows(23, 11, shown, 7, 1));
  EXPECT_EQ(session.Text(1, 12, 8), "ONE.MSG ");
  EXPECT_TRUE(session.RowText(14).starts_with(std::string(FilePrompt))) << session.ScreenText();
  EXPECT_EQ(session.Text(1, 1, 24), "Input from external file");
}

TEST(Intake, AccentedNameIsListedAndOpenedAsItShows) {
  SessionOptions options;
  options.files = {{"très.msg", Message}};
  TerminalSession session("formix-laserjet", options);
  OpenFileSubMenu(session);
  session.Send("*");
  ASSERT_TRUE(session.WaitForTextOnRow(12, "très.msg")) << session.ScreenText();
  // The name is typed just as the listing shows it, accent included.
  session.Send("très.msg\r");
  ASSERT_TRUE(session.WaitForText(SignatureMenu)) << session.ScreenText();
  EXPECT_EQ(session.Output().find("File not found"), std::string::npos);
}

}  // namespace
}  // namespace formix::e2e
