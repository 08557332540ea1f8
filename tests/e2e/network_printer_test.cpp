#include <gtest/gtest.h>

#include <string>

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

TEST(NetworkPrinter, AWholeRunReachesTheListenerAsTheCaptureFileHasIt) {
  for (const char* build : {"formix-laserjet", "formix-alps"}) {
    SCOPED_TRACE(build);
    const std::string expected = CapturedRun(build);
    ASSERT_FALSE(expected.empty());
    testing::LoopbackPrinter printer;
    ASSERT_NE(printer.Port(), 0);
    SessionOptions options = ThreePageRun();
    options.environment = {{"FORMIX_LPT1", printer.Uri()}};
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

}  // namespace
}  // namespace formix::e2e
