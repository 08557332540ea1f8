#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "e2e/cups_scheduler.h"
#include "e2e/print_run.h"
#include "e2e/terminal_session.h"
#include "support/loopback_printer.h"

namespace formix::e2e {
namespace {

// The same run into the capture file: what the printer must receive.
std::string CapturedRun(const char* build) {
  TerminalSession session(build, ThreePageRun());
  ToPrintReadyMenu(session);
  PrintEverything(session);
  EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
  return session.ReadFile("LPT1.PRN");
}

// The printer by its address and by a host name, which the programs look up
// through the system's name services at run time (also when linked static).
TEST(NetworkPrinter, AWholeRunReachesTheListenerAsTheCaptureFileHasIt) {
  const struct {
    const char* build;
    const char* host;
  } cases[] = {{"formix-laserjet", "127.0.0.1"}, {"formix-alps", "localhost"}};
  for (const auto& [build, host] : cases) {
    SCOPED_TRACE(build);
    const std::string expected = CapturedRun(build);
    ASSERT_FALSE(expected.empty());
    testing::LoopbackPrinter printer;
    ASSERT_NE(printer.Port(), 0);
    SessionOptions options = ThreePageRun();
    options.environment = {{"FORMIX_LPT1", "socket://" + std::string(host) + ":" + std::to_string(printer.Port())}};
    TerminalSession session(build, options);
    ToPrintReadyMenu(session);
    PrintEverything(session);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
    EXPECT_TRUE(session.WaitForText("Formix completed.")) << session.ScreenText();
    EXPECT_EQ(printer.Received(), expected);
    EXPECT_FALSE(session.FileExists("LPT1.PRN"));
  }
}

// Printing through CUPS as an office does: a raw queue whose device is the
// network printer, and FORMIX_LPT1='|lp -d QUEUE -o raw'. The scheduler is
// the test's own; the machine's CUPS, if any, is left alone.
class CupsQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cups_.Running()) {
      // Run as root where CUPS is installed, as make test does it, the
      // scheduler must start; as another user it may not be able to.
      if (geteuid() == 0 && !cups_.Unavailable()) FAIL() << cups_.Problem();
      GTEST_SKIP() << "no private CUPS scheduler here: " << cups_.Problem();
    }
    ASSERT_NE(printer_.Port(), 0);
  }

  // The queue dd173 on the test's printer, as the README sets it up.
  void AddQueue() {
    CommandResult added = cups_.Run("lpadmin -p dd173 -E -v " + printer_.Uri());
    ASSERT_EQ(added.exitCode, 0) << added.out << cups_.LogTail();
  }

  // A whole run of formix-laserjet printing through lp to dd173; its exit code.
  int PrintThroughTheQueue() {
    SessionOptions options = ThreePageRun();
    options.environment = {{"FORMIX_LPT1", "|lp -d dd173 -o raw"}, {"CUPS_SERVER", cups_.Server()}};
    session_.emplace("formix-laserjet", options);
    ToPrintReadyMenu(*session_);
    if (::testing::Test::HasFatalFailure()) return -1;
    // Enter at each prompt; a failing printer ends the run at the page it failed on.
    session_->Send(key::Enter);
    for (const char* prompt : {"Insert next DD173/2 for page  2", "Insert next DD173/2 for page  3",
                               "Set-up printer for MFR, <enter> to continue or <esc> to abort"}) {
      const bool reached = session_->WaitUntil(
          [&] { return session_->Exited() || session_->ScreenText().find(prompt) != std::string::npos; });
      if (!reached) {
        ADD_FAILURE() << "no " << prompt << "\n" << session_->ScreenText();
        return -1;
      }
      if (session_->Exited()) break;
      session_->Send(key::Enter);
    }
    return session_->WaitForExit();
  }

  CupsScheduler cups_;
  testing::LoopbackPrinter printer_;
  std::optional<TerminalSession> session_;
};

TEST_F(CupsQueue, AWholeRunReachesThePrinterAsTheCaptureFileHasIt) {
  const std::string expected = CapturedRun("formix-laserjet");
  ASSERT_FALSE(expected.empty());
  AddQueue();
  if (HasFatalFailure()) return;
  EXPECT_EQ(PrintThroughTheQueue(), 0) << session_->ScreenText() << cups_.LogTail();
  EXPECT_TRUE(session_->WaitForText("Formix completed.")) << session_->ScreenText();
  const std::string received = printer_.Received();
  EXPECT_EQ(received.size(), expected.size()) << cups_.LogTail();
  EXPECT_TRUE(received == expected) << "the printer received other bytes than the capture file holds";
}

// A queue the administrator has stopped taking jobs: lp refuses the job, and
// the run ends as a printer failure instead of passing for printed (lp ends
// before it reads, or fails once it has read).
TEST_F(CupsQueue, AQueueThatRejectsJobsIsAPrinterFailure) {
  AddQueue();
  if (HasFatalFailure()) return;
  CommandResult rejecting = cups_.Run("cupsreject dd173");
  ASSERT_EQ(rejecting.exitCode, 0) << rejecting.out << cups_.LogTail();
  const int code = PrintThroughTheQueue();
  EXPECT_TRUE(code == EPIPE || code == EIO) << code << session_->ScreenText();
  EXPECT_TRUE(session_->WaitForText("I/O error " + std::to_string(code) + " (")) << session_->ScreenText();
  EXPECT_EQ(session_->ScreenText().find("Formix completed."), std::string::npos) << session_->ScreenText();
  EXPECT_TRUE(session_->TerminalRestored());
  EXPECT_EQ(printer_.Finished(), 0);
}

}  // namespace
}  // namespace formix::e2e
