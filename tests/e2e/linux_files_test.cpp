// Files as Linux holds them: line ends, long paths with blanks, programs
// along PATH, directories where a file is expected, a sorted listing.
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
constexpr int Magenta = 13;

const std::string SignatureFile = "6.1 2.1 5.2 7.2 8.7 54 59.4\nA\nJ. SMITH, MAJ, USA\nS3\n";

// A directory of its own that the test removes again.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    char pattern[] = "/tmp/formix-e2e-files-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~ScratchDirectory() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

void OpenFileSubMenu(TerminalSession& session) {
  ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
  session.Send("f");
  ASSERT_TRUE(session.WaitForText(FilePrompt)) << session.ScreenText();
}

// The printer bytes of a whole run of `message` named on the command line,
// with signature block A and the header defaults.
std::string PrintedFrom(const fs::path& message) {
  SessionOptions options;
  options.arguments = {message.string()};
  options.files = {{"SIG_BLKS.DAT", SignatureFile}};
  TerminalSession session("formix-nec", options);
  EXPECT_TRUE(session.WaitForText("Enter signature block code (or other option)")) << session.ScreenText();
  session.Send("a");
  EXPECT_TRUE(session.WaitForText("Use all header default settings?")) << session.ScreenText();
  session.Send("y");
  EXPECT_TRUE(session.WaitForText("Waiting")) << session.ScreenText();
  session.Send(key::Enter);
  EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
  EXPECT_TRUE(session.TerminalRestored());
  return session.ReadFile("LPT1.PRN");
}

TEST(LinuxFiles, LineFeedFileAtALongPathWithBlanksPrintsLikeItsDosTwin) {
  ScratchDirectory scratch;
  fs::path deep = scratch.Path();
  for (const char* part : {"Operations Orders", "second battalion messages", "drafts for the commander"}) deep /= part;
  fs::create_directories(deep);
  ASSERT_GT(deep.string().size(), 80u);
  const std::string lines[] = {"FM CDR 2D SIGNAL BN", "TO CDR 24TH INF DIV", "", "BT", "UNCLAS", "SUBJ: LINE ENDS"};
  std::string lf, crlf;
  for (const std::string& line : lines) {
    lf += line + "\n";
    crlf += line + "\r\n";
  }
  std::ofstream(deep / "Message from Linux.txt", std::ios::binary) << lf;
  std::ofstream(deep / "Message from DOS.txt", std::ios::binary) << crlf;

  const std::string fromUnix = PrintedFrom(deep / "Message from Linux.txt");
  const std::string fromDos = PrintedFrom(deep / "Message from DOS.txt");
  EXPECT_NE(fromDos.find("SUBJ: LINE ENDS\r\n"), std::string::npos) << fromDos;
  EXPECT_EQ(fromUnix, fromDos);
}

TEST(LinuxFiles, ADirectoryAsTheMessageFileSaysSoAndTheMenuFollows) {
  ScratchDirectory scratch;
  fs::create_directory(scratch.Path() / "orders");
  SessionOptions options;
  options.arguments = {(scratch.Path() / "orders").string()};
  TerminalSession session("formix-qms", options);
  ASSERT_TRUE(session.WaitForText("Filename given on command line is a directory")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
  // Below the title screen, where the main menu's own report stands.
  EXPECT_TRUE(session.Shows(9, 12, "Filename given on command line is a directory", Magenta, 0)) << session.ScreenText();
  EXPECT_TRUE(session.CellAt(9, 12).blink);
  EXPECT_NE(session.Output().find('\a'), std::string::npos) << "no beep";
}

TEST(LinuxFiles, AProgramAlongPathIsNoMessageFile) {
  ASSERT_TRUE(fs::exists("/usr/bin/date"));
  SessionOptions options;
  options.environment = {{"PATH", std::string(FORMIX_SOURCE_DIR) + "/data:/usr/bin:/bin"}};
  TerminalSession session("formix-alps", options);
  OpenFileSubMenu(session);
  session.Send("date\r");
  ASSERT_TRUE(session.WaitForText("File not found")) << session.ScreenText();
  ASSERT_TRUE(session.WaitUntil([&] { return session.Cursor().row == 13; })) << session.ScreenText();
  EXPECT_TRUE(session.RowText(13).starts_with(std::string(FilePrompt))) << session.ScreenText();
  EXPECT_EQ(session.Output().find("reading and checking"), std::string::npos);
}

TEST(LinuxFiles, TheListingIsSortedAndLongNamesEndInATilde) {
  SessionOptions options;
  options.files = {{"zeta.msg", ""}, {"a_very_long_file_name.msg", ""}, {"WORDSTAR.WS", ""}, {"Alpha.msg", ""}};
  TerminalSession session("formix-laserjet", options);
  OpenFileSubMenu(session);
  session.Send("*");
  ASSERT_TRUE(session.WaitForText("Directory of files in ")) << session.ScreenText();
  ASSERT_TRUE(session.WaitUntil([&] { return session.Cursor().row == 14; })) << session.ScreenText();
  EXPECT_EQ(session.Text(1, 12, 61), "Alpha.msg      a_very_long_f~ WORDSTAR.WS    zeta.msg        ")
      << session.ScreenText();
}

}  // namespace
}  // namespace formix::e2e
