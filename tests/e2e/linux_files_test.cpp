// Files as Linux holds them: line ends, long paths with blanks, programs
// along PATH, directories where a file is expected, a sorted listing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "e2e/terminal_session.h"
#include "support/fresh_directory.h"

namespace formix::e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view FilePrompt = "Enter filename to use for message text (or other option) → ";
// Foreground colour of the blinking error report.
constexpr int Magenta = 13;

// The number line, the code A and the two text lines of its block, here with plain LF line ends.
const std::string SignatureFile = "6.1 2.1 5.2 7.2 8.7 54 59.4\nA\nJ. SMITH, MAJ, USA\nS3\n";

// A directory of its own that the test removes again.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    path_ = formix::testing::MakeTemporaryDirectory("formix-e2e-files");
  }
  // Runs also when a failed ASSERT leaves the test early, so nothing stays behind.
  ~ScratchDirectory() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Sends "f" only once the main menu waits for a key. A failed ASSERT ends this helper alone, and
// the calling test goes on.
void OpenFileSubMenu(TerminalSession& session) {
  ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
  session.Send("f");
  ASSERT_TRUE(session.WaitForText(FilePrompt)) << session.ScreenText();
}

// The printer bytes of a whole run of `message` named on the command line,
// with signature block A and the header defaults. `beforeHeader` answers
// what the reading asks.
std::string PrintedFrom(const fs::path& message,
                        const std::function<void(TerminalSession&)>& beforeHeader = [](TerminalSession&) {}) {
  SessionOptions options;
  options.arguments = {message.string()};
  options.files = {{"SIG_BLKS.DAT", SignatureFile}};
  TerminalSession session("formix-nec", options);
  // Called between the program's start and the signature menu, so it must answer whatever holds
  // the run up before that menu. By default it does nothing.
  beforeHeader(session);
  // The function returns a string, so its checks are EXPECTs: a failed step is reported and the
  // run carries on with the next key.
  EXPECT_TRUE(session.WaitForText("Enter signature block code (or other option)")) << session.ScreenText();
  session.Send("a");
  EXPECT_TRUE(session.WaitForText("Use all header default settings?")) << session.ScreenText();
  session.Send("y");
  EXPECT_TRUE(session.WaitForText("Waiting")) << session.ScreenText();
  session.Send(key::Enter);
  // Enter at the print-ready menu prints and ends the program; the capture is read only after that
  // exit.
  EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
  EXPECT_TRUE(session.TerminalRestored());
  return session.ReadFile("LPT1.PRN");
}

TEST(LinuxFiles, LineFeedFileAtALongPathWithBlanksPrintsLikeItsDosTwin) {
  ScratchDirectory scratch;
  fs::path deep = scratch.Path();
  for (const char* part : {"Operations Orders", "second battalion messages", "drafts (Entw\u00fcrfe) for the commander"}) deep /= part;
  fs::create_directories(deep);
  // The three parts with their slashes come to 81 bytes, the u with its dots counting as two, so
  // the path is longer than 80 wherever the temporary directory lies.
  ASSERT_GT(deep.string().size(), 80u);
  const std::string lines[] = {"FM CDR 2D SIGNAL BN", "TO CDR 24TH INF DIV", "", "BT", "UNCLAS", "SUBJ: LINE ENDS"};
  // Both texts grow from the same lines and differ only in their line ends; the empty third line
  // is part of the comparison.
  std::string lf, crlf;
  for (const std::string& line : lines) {
    lf += line + "\n";
    crlf += line + "\r\n";
  }
  std::ofstream(deep / "Message from Linux.txt", std::ios::binary) << lf;
  std::ofstream(deep / "Message from DOS.txt", std::ios::binary) << crlf;

  const std::string fromUnix = PrintedFrom(deep / "Message from Linux.txt");
  const std::string fromDos = PrintedFrom(deep / "Message from DOS.txt");
  // Looks for a known line first, since two captures that both lack the text could still be equal.
  EXPECT_NE(fromDos.find("SUBJ: LINE ENDS\r\n"), std::string::npos) << fromDos;
  EXPECT_EQ(fromUnix, fromDos);
}

TEST(LinuxFiles, ADirectoryAsTheMessageFileSaysSoAndTheMenuFollows) {
  ScratchDirectory scratch;
  fs::create_directory(scratch.Path() / "orders");
  SessionOptions options;
  options.arguments = {(scratch.Path() / "orders").string()};
  TerminalSession session("formix-qms", options);
  // The report is awaited before the menu, so the test also fixes their order.
  ASSERT_TRUE(session.WaitForText("Filename given on command line is a directory")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
  // Below the title screen, where the main menu's own report stands.
  EXPECT_TRUE(session.Shows(9, 12, "Filename given on command line is a directory", Magenta, 0)) << session.ScreenText();
  EXPECT_TRUE(session.CellAt(9, 12).blink);
  EXPECT_NE(session.Output().find('\a'), std::string::npos) << "no beep";
}

TEST(LinuxFiles, AProgramAlongPathIsNoMessageFile) {
  // Without this program the name would be missing for a plain reason, and the test would pass
  // without proving anything.
  ASSERT_TRUE(fs::exists("/usr/bin/date"));
  SessionOptions options;
  // /usr/bin is on the path, so a search that accepted programs would come upon date there.
  options.environment = {{"PATH", std::string(FORMIX_SOURCE_DIR) + "/data:/usr/bin:/bin"}};
  TerminalSession session("formix-alps", options);
  OpenFileSubMenu(session);
  session.Send("date\r");
  ASSERT_TRUE(session.WaitForText("File not found")) << session.ScreenText();
  ASSERT_TRUE(session.WaitUntil([&] { return session.Cursor().row == 13; })) << session.ScreenText();
  EXPECT_TRUE(session.RowText(13).starts_with(std::string(FilePrompt))) << session.ScreenText();
  // Searches the whole output, so a reading message that was shown only briefly is caught as well.
  EXPECT_EQ(session.Output().find("reading and checking"), std::string::npos);
}

TEST(LinuxFiles, TheListingIsSortedAndLongNamesEndInATilde) {
  SessionOptions options;
  // Given out of order and in mixed case. By byte values WORDSTAR.WS would come before
  // a_very_long_file_name.msg; the expected listing disregards case. Alpha.msg comes first as if
  // compared in capitals, where L (76) sorts before the underscore (95); a small l (108) would
  // sort after it.
  options.files = {{"zeta.msg", ""}, {"a_very_long_file_name.msg", ""}, {"WORDSTAR.WS", ""}, {"Alpha.msg", ""}};
  TerminalSession session("formix-laserjet", options);
  OpenFileSubMenu(session);
  session.Send("*");
  ASSERT_TRUE(session.WaitForText("Directory of files in ")) << session.ScreenText();
  ASSERT_TRUE(session.WaitUntil([&] { return session.Cursor().row == 14; })) << session.ScreenText();
  // Each name starts 15 columns after the one before. The long one shows its first 13 characters
  // and the tilde, 14 cells, and then a blank.
  EXPECT_EQ(session.Text(1, 12, 61), "Alpha.msg      a_very_long_f~ WORDSTAR.WS    zeta.msg        ")
      << session.ScreenText();
}

// A file from a Linux editor or a mail client, in UTF-8: it prints in the
// form's spelling, and the one line with a character the form cannot carry
// is listed before the header stage.
TEST(LinuxFiles, Utf8FilePrintsInTheFormsSpelling) {
  ScratchDirectory scratch;
  const fs::path file = scratch.Path() / "utf8.txt";
  // One line each for quotes and primes, for dashes and the ellipsis, for special blanks, for
  // accented letters and ligatures, and for a character with no spelling on the form. Some
  // characters grow in print: the ellipsis becomes three dots and the sharp s becomes SS.
  std::ofstream(file, std::ios::binary)
      << "\u201cQuoted\u201d it\u2019s \u2018a\u2019 \u201elow\u201c \u201ab\u2018 5\u2032 6\u2033\n"
         "en \u2013 em \u2014 figure \u2012 minus \u2212 and\u2026\n"
         "no\u00a0break thin\u2009space\n"
         "caf\u00e9 \u00c5land stra\u00dfe \u00e6sir \u00f8re \u0153uvre \ufb01le\n"
         "see \u4e2d here\n";
  // The key sent at the end lets the program go on to the signature menu, which PrintedFrom waits
  // for next.
  const std::string printed = PrintedFrom(file, [](TerminalSession& session) {
    ASSERT_TRUE(session.WaitForText("Line  5 has characters the form cannot print:")) << session.ScreenText();
    EXPECT_TRUE(session.WaitForText(" -> SEE ? HERE")) << session.ScreenText();
    ASSERT_TRUE(session.WaitForText("Strike any key to continue ...")) << session.ScreenText();
    session.Send(" ");
  });
  for (const char* line : {"\"QUOTED\" IT'S 'A' \"LOW\" 'B' 5' 6\"", "EN - EM - FIGURE - MINUS - AND...",
                           "NO BREAK THIN SPACE", "CAFE ALAND STRASSE AESIR ORE OEUVRE FILE", "SEE ? HERE"}) {
    // The line end belongs to the search, so nothing may follow the expected text on its line.
    EXPECT_NE(printed.find(std::string(line) + "\r\n"), std::string::npos) << line << "\n" << printed;
  }
  // The cast is needed where char is signed: there the byte 0xC3 is -61 and would never reach
  // 0x80.
  EXPECT_TRUE(std::none_of(printed.begin(), printed.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
      << "a byte beyond ASCII reached the printer";
}

// "é" typed goes into the text as the form prints it, so the saved file reads
// back and prints the same; a character the form cannot carry is refused.
TEST(LinuxFiles, TypedAccentsAreSavedAndReadBackAsTheyShow) {
  TerminalSession session("formix-qms");
  ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
  session.Send("e");
  // The session has no AUTOLOAD.MSG, so the editor reports that and waits for a key before it
  // opens.
  ASSERT_TRUE(session.WaitForText("Strike any key")) << session.ScreenText();
  session.Send(" ");
  ASSERT_TRUE(session.WaitForText("Formix!  Mini Editor")) << session.ScreenText();
  session.Send("caf\u00e9 na\u00efve \u2019quoted\u2019 stra\u00dfe");
  ASSERT_TRUE(session.WaitForTextOnRow(3, "CAFE NAIVE 'QUOTED' STRASSE ")) << session.ScreenText();
  // Marks the output so far, so that only a beep sent after the refused character counts.
  const std::size_t before = session.Output().size();
  session.Send("\u4e2d");
  ASSERT_TRUE(session.WaitUntil([&] { return session.Output().find('\a', before) != std::string::npos; }))
      << "no beep";
  // F5 saves and returns to the editor. Enter at the prompt takes the offered name, SAVEMSG.TTY.
  session.Send(key::F5);
  ASSERT_TRUE(session.WaitForText("Enter filename to save message text (or other option) → ")) << session.ScreenText();
  session.Send(key::Enter);
  ASSERT_TRUE(session.WaitForText("Formix!  Mini Editor")) << session.ScreenText();
  const std::string saved = session.ReadFile("SAVEMSG.TTY");
  // The text is 27 characters long and the 41 blanks fill the line up to 68. The refused character
  // has left nothing in it.
  EXPECT_EQ(saved, "CAFE NAIVE 'QUOTED' STRASSE" + std::string(41, ' ') + "\r\n");

  const fs::path file = session.WorkingDirectory() / "SAVEMSG.TTY";
  // A second run, with another of the programs, reads the saved file. The line end right after the
  // text shows that the padding blanks are not printed.
  EXPECT_NE(PrintedFrom(file).find("CAFE NAIVE 'QUOTED' STRASSE\r\n"), std::string::npos);
}

}  // namespace
}  // namespace formix::e2e
