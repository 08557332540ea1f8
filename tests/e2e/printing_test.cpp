/*
 * Drives printing runs in a terminal session and checks both the screen and what reaches the
 * printer. The expected bytes are built here from the same message and signature block that
 * ThreePageRun gives the program: one builder serves the LaserJet, which places text by cursor
 * position, the other the three printers that are moved by line ends. The later tests point
 * FORMIX_LPT1 at a device, FIFO, network address or shell command that fails, stalls or is slow.
 * Within a session the order counts: wait for a prompt, then send its key.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <string>
#include <vector>

#include "e2e/print_run.h"
#include "e2e/terminal_session.h"
#include "support/loopback_printer.h"

// A macro, not a constant, so that it joins the literals beside it. Keeping it a literal of its
// own also ends the hex escape: in "\x1bE" the E would be taken as a third hex digit.
#define ESC "\x1b"

namespace formix::e2e {
namespace {

const std::string CRLF = "\r\n";
// n must not be negative: the cast would turn it into an enormous length.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string LineEnds(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += CRLF;
  return out;
}

struct Date {
  std::string month, year;
};
// Month and year in local time, in the form the header prints them.
Date Today() {
  static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Adding 100 and dropping the first digit keeps a leading zero: for 2005 tm_year is 105, which
  // gives 5, then "105", then "05".
  return {months[local.tm_mon], std::to_string(local.tm_year % 100 + 100).substr(1)};
}

// The header defaults: UNCLASSIFIED, RR/RR, no day-time group, all pages.
std::string LaserJetStream(const Date& date) {
  // The set-up goes out once, before page 1. The rows and the left column used below are those of
  // SignatureFile, "5 2 5 7 8.5 53 60": column 5, then rows 2, 5, 7, 8.5, 53 and 60. A change
  // there must be made here too.
  std::string out = ESC "E" ESC "&l0O" ESC "(0O" ESC "(s0p10h12v0s0b0T" ESC "&l6D" ESC "&l0E";
  for (int page = 1; page <= 3; ++page) {
    // Adjacent literals join before any + is applied, so each + has a std::string on one side. The
    // fixed "0" before the page number is right for one-digit pages only.
    out += ESC "&a2.0R" ESC "&a42C" "UNCLASSIFIED" ESC "&a5.0R" ESC "&a5.0C" "0" + std::to_string(page) +
           ESC "&a8.8C" "03" ESC "&a12.8C" "       " ESC "&a21.8C" + date.month + ESC "&a26.8C" + date.year +
           ESC "&a30.8C" "RR" ESC "&a34.8C" "RR" ESC "&a38.8C" "UUUU";
    if (page == 1) out += ESC "&a51.5C" "AT" ESC "&a55.5C" "ZYUW";
    out += CRLF + CRLF;
    if (page == 1) out += ESC "&a7.0R" ESC "&a5.0C" "NO";
    out += ESC "&a8.5R";
    for (int i = page * 20 - 19; i <= std::min(page * 20, 45); ++i)
      out += ESC "&a5.0C" "MESSAGE LINE " + std::to_string(i) + CRLF + CRLF;
    if (page == 1)
      out += ESC "&a53.0R" ESC "&a5.0C" "ROBERT J. HALLORAN, LTC, USA\r\n" ESC "&a5.0C" "COMMANDER, 2D SIGNAL BATTALION\r\n";
    out += ESC "&a60.0R" ESC "&a42C" "UNCLASSIFIED\r\n" "\f";
  }
  // The MFR section sets a left margin once instead of a column for each line, so its lines carry
  // no escapes of their own.
  return out + ESC "&a5.0L" "MFR LINE ONE\r\nMFR LINE TWO\r\n\f";
}

// What differs between the three printers: setUp is sent once, textStart before each page's
// message text, indent before each message line and afterMfrLine after the line end of each MFR
// line.
struct LineFeedPrinter {
  std::string setUp, textStart, indent, afterMfrLine;
};

std::string LineFeedStream(const LineFeedPrinter& p, const Date& date) {
  std::string out = p.setUp;
  // Empty lines from the end of the text (line 8 + 2 per line) to the bottom marking on line 58.
  const int toBottom[] = {0, 3, 10, 40};
  for (int page = 1; page <= 3; ++page) {
    out += Blanks(40) + "UNCLASSIFIED" + LineEnds(3) + "0" + std::to_string(page) + " 03" + Blanks(12) + date.month +
           "  " + date.year + "  RR  RR  UUUU";
    if (page == 1) out += "         AT  ZYUW";
    out += LineEnds(2);
    if (page == 1) out += " NO";
    out += LineEnds(2) + p.textStart;
    for (int i = page * 20 - 19; i <= std::min(page * 20, 45); ++i)
      out += p.indent + "MESSAGE LINE " + std::to_string(i) + CRLF + CRLF;
    if (page == 1) out += LineEnds(5) + "ROBERT J. HALLORAN, LTC, USA\r\nCOMMANDER, 2D SIGNAL BATTALION\r\n";
    out += LineEnds(toBottom[page]) + Blanks(38) + "UNCLASSIFIED\r\n\f";
  }
  return out + "MFR LINE ONE\r\n" + p.afterMfrLine + "MFR LINE TWO\r\n" + p.afterMfrLine + "\f";
}

TEST(Printing, ThreePagesAndTheMfrSectionInEveryBuild) {
  const Date date = Today();
  struct Build {
    const char* program;
    std::string printed;
  };
  const Build builds[] = {
      {"formix-laserjet", LaserJetStream(date)},
      {"formix-qms", LineFeedStream({ESC "A\x0c" ESC "P" ESC "[512;0;s", ESC "j\x12", "      ", ESC "    "}, date)},
      {"formix-alps", LineFeedStream({ESC "@" ESC "2" ESC "P" ESC "x1" ESC "k1", ESC "j\x06", "", ""}, date)},
      {"formix-nec", LineFeedStream({ESC "]L" ESC "]W", ESC ";", "", ""}, date)},
  };
  for (const Build& build : builds) {
    SCOPED_TRACE(build.program);
    TerminalSession session(build.program, ThreePageRun());
    ToPrintReadyMenu(session);
    // A failed ASSERT in ToPrintReadyMenu returns from that helper only; without this check the
    // test would go on typing into a session that is not at the menu.
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_NE(session.ScreenText().find("Number of MFR lines →   2"), std::string::npos) << session.ScreenText();
    PrintEverything(session);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
    EXPECT_TRUE(session.WaitForText("Formix completed.")) << session.ScreenText();
    EXPECT_TRUE(session.TerminalRestored());
    // The whole capture is compared, so a stray or missing byte anywhere in the run fails the
    // test.
    EXPECT_EQ(session.ReadFile("LPT1.PRN"), build.printed);
  }
}

// A printer that takes no more bytes ends the run as soon as a page is sent,
// or at the latest at the end of the run; a printer command that ends at
// once, without reading, is reported at the first page. Every failure is
// reported once.
TEST(Printing, PrinterFailureEndsTheRunWithTheSystemErrorNumber) {
  struct Case {
    std::string printer;
    // The exit codes accepted, which are Linux error numbers. The network case has two, since a
    // closed connection can show up as a broken pipe (32) or a reset (104), depending on timing.
    std::vector<int> exitCodes;
    const char* report;  // nullptr: "I/O error" with the exit code
    // True where the failure must come before the prompt for page 2.
    bool atFirstPage;
  };
  // A network printer that goes away in the middle of the first page.
  testing::LoopbackPrinter closing(300);
  for (const Case& c :
       {Case{"/dev/full", {28}, "I/O error 28 (No space left on device)", true},
        Case{".", {21}, "I/O error 21 (Is a directory) opening the printer", true},
        Case{"NO/SUCH/LPT1.PRN", {2}, "I/O error 2 (No such file or directory) opening the printer", true},
        Case{"|true", {32}, "I/O error 32 (Broken pipe) writing to the printer command true", true},
        Case{"|false", {5}, "I/O error 5 (Input/output error) printer command failed (exit status 1): false", true},
        Case{"|exit 3", {5}, "I/O error 5 (Input/output error) printer command failed (exit status 3): exit 3", true},
        Case{closing.Uri(), {32, 104}, nullptr, false}}) {
    SCOPED_TRACE(c.printer);
    SessionOptions options = ThreePageRun();
    options.environment = {{"FORMIX_LPT1", c.printer}};
    TerminalSession session("formix-nec", options);
    ToPrintReadyMenu(session);
    if (::testing::Test::HasFatalFailure()) return;
    session.Send(key::Enter);
    for (const char* prompt : {"for page  2", "for page  3", "Set-up printer for MFR"}) {
      // Waits for the prompt or the end of the program, because the network failure may surface at
      // a later page. Once the program has exited, the remaining rounds pass at once and send
      // nothing.
      ASSERT_TRUE(session.WaitUntil([&] {
        return session.Exited() || session.ScreenText().find(prompt) != std::string::npos;
      })) << session.ScreenText();
      if (!session.Exited()) session.Send(key::Enter);
    }
    const int code = session.WaitForExit();
    EXPECT_NE(std::find(c.exitCodes.begin(), c.exitCodes.end(), code), c.exitCodes.end())
        << code << "\n" << session.ScreenText();
    EXPECT_TRUE(session.WaitForText(c.report ? c.report : "I/O error " + std::to_string(code) + " ("))
        << session.ScreenText();
    const std::string screen = session.ScreenText();
    // First and last occurrence being the same means one report. The check above has already made
    // sure that there is one, as two npos would also be equal.
    EXPECT_EQ(screen.find("I/O error"), screen.rfind("I/O error")) << screen;
    if (c.atFirstPage) {
      EXPECT_EQ(screen.find("Insert next DD173/2"), std::string::npos) << screen;
    }
    EXPECT_EQ(screen.find("Formix completed."), std::string::npos) << screen;
    EXPECT_TRUE(session.TerminalRestored());
  }
}


constexpr std::string_view Stalled = "Printer not accepting data; Esc to stop waiting";

// No printer holds the run without a way out: a FIFO that nobody reads fails
// at once, and a printer command that takes no bytes is said to after 5 s;
// Enter waits on, Esc ends the run as a printer failure.
TEST(Printing, AFifoWithoutAReaderOrAPrinterThatTakesNothingHoldsNoRun) {
  {
    SessionOptions options = ThreePageRun();
    options.environment = {{"FORMIX_LPT1", "PRINTER.FIFO"}};
    TerminalSession session("formix-laserjet", options);
    // The path in FORMIX_LPT1 is relative, so the FIFO is made in the session's own directory.
    // That directory is known only once the session exists, and the FIFO must be there before
    // Enter starts the printing.
    ASSERT_EQ(mkfifo((session.WorkingDirectory() / "PRINTER.FIFO").c_str(), 0600), 0);
    ToPrintReadyMenu(session);
    if (::testing::Test::HasFatalFailure()) return;
    session.Send(key::Enter);
    // ENXIO, 6 on Linux, is the error POSIX gives for opening a FIFO for writing without blocking
    // when nobody has it open for reading.
    EXPECT_EQ(session.WaitForExit(), ENXIO) << session.ScreenText();
    EXPECT_TRUE(session.WaitForText("I/O error 6 (no reader on the printer FIFO) opening the printer "))
        << session.ScreenText();
    EXPECT_TRUE(session.TerminalRestored());
  }
  SessionOptions options = ThreePageRun();
  // sleep never reads its input, and 600 s outlasts all the waits below.
  options.environment = {{"FORMIX_LPT1", "|sleep 600"}};
  TerminalSession session("formix-laserjet", options);
  ToPrintReadyMenu(session);
  if (::testing::Test::HasFatalFailure()) return;
  session.Send(key::Enter);
  ASSERT_TRUE(session.WaitForText("Printing page 1")) << session.ScreenText();
  // The notice is due after 5 s, so the limit is twice that.
  ASSERT_TRUE(session.WaitForText(Stalled, Timeout{10000})) << session.ScreenText();
  session.Send(key::Enter);
  // Gives the program time to react to Enter; only then does it mean something that it still runs
  // and still shows the notice.
  session.Settle();
  EXPECT_FALSE(session.Exited());
  EXPECT_NE(session.ScreenText().find(Stalled), std::string::npos) << session.ScreenText();
  session.Send(key::Esc);
  EXPECT_EQ(session.WaitForExit(), ETIMEDOUT) << session.ScreenText();
  EXPECT_TRUE(session.WaitForText("I/O error 110 (printer not accepting data) waiting for the printer sleep 600"))
      << session.ScreenText();
  EXPECT_EQ(session.ScreenText().find("Insert next DD173/2"), std::string::npos) << session.ScreenText();
  EXPECT_TRUE(session.TerminalRestored());
}

// A printer that takes its bytes late goes on as if nothing had happened.
TEST(Printing, APrinterThatResumesGoesOn) {
  SessionOptions options = ThreePageRun();
  // The 7 s lie beyond the 5 s after which the notice appears, so the run does stall before cat
  // begins to take the bytes.
  options.environment = {{"FORMIX_LPT1", "|sleep 7; cat >PRINTED"}};
  TerminalSession session("formix-qms", options);
  ToPrintReadyMenu(session);
  if (::testing::Test::HasFatalFailure()) return;
  session.Send(key::Enter);
  ASSERT_TRUE(session.WaitForText(Stalled, Timeout{10000})) << session.ScreenText();
  // No key is sent at the notice: the prompt for page 2 has to come by itself once the printer
  // reads, and the notice has to be gone by then.
  ASSERT_TRUE(session.WaitForText("Insert next DD173/2 for page  2", Timeout{10000})) << session.ScreenText();
  EXPECT_EQ(session.ScreenText().find(Stalled), std::string::npos) << session.ScreenText();
  session.Send(key::Enter);
  for (const char* prompt : {"Insert next DD173/2 for page  3", "Set-up printer for MFR"}) {
    ASSERT_TRUE(session.WaitForText(prompt)) << session.ScreenText();
    session.Send(key::Enter);
  }
  EXPECT_EQ(session.WaitForExit(Timeout{10000}), 0) << session.ScreenText();
  // The last line of the message file: the output after the stall arrived to its end.
  EXPECT_NE(session.ReadFile("PRINTED").find("MFR LINE TWO"), std::string::npos);
}
}  // namespace
}  // namespace formix::e2e

namespace formix::e2e {
namespace {

// A printer that takes its time: what the program is doing is on the screen
// while it waits for the printer, not only after.
TEST(Printing, TheScreenShowsTheWorkWhileASlowPrinterTakesIt) {
  SessionOptions options;
  options.environment = {{"FORMIX_LPT1", "|sleep 3; cat >/dev/null"}};
  // 1 << 18 is 262144 bytes, against the 65536 a Linux pipe holds by default, so the download
  // cannot finish until cat starts reading.
  options.files = {{"OCR-A.FNT", std::string(1 << 18, 'f')}};  // more than a pipe holds
  TerminalSession session("formix-laserjet", options);
  ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
  session.Send("L");
  ASSERT_TRUE(session.WaitForText("Enter OCR-A softfont filename")) << session.ScreenText();
  // Two Enters at once: the first accepts the font's file name, the second the id number asked for
  // next.
  session.Send("\r\r");
  // The 2 s limit is shorter than the printer's 3 s sleep, so the text must appear while nothing
  // is being read yet.
  EXPECT_TRUE(session.WaitForText("Starting download, please wait ... ", Timeout{2000})) << session.ScreenText();
  EXPECT_TRUE(session.WaitForText("Soft font successfully downloaded", Timeout{10000})) << session.ScreenText();
}

}  // namespace
}  // namespace formix::e2e
