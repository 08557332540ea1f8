// P at the print-ready menu: the sheets of the job on the screen, in text at
// the printer's grid or as pictures where the terminal shows them, and the
// printer untouched.
#include <gtest/gtest.h>

#include <string>

#include "e2e/print_run.h"
#include "e2e/terminal_session.h"

namespace formix::e2e {
namespace {

TEST(SheetView, TextAtThePrinterGridAndBackToTheMenuAsItWas) {
  TerminalSession session("formix-laserjet", ThreePageRun());
  ToPrintReadyMenu(session);
  ASSERT_TRUE(session.WaitForText("P    → Preview the printed sheets")) << session.ScreenText();
  const std::string menu = session.ScreenText();
  session.Send("P");
  ASSERT_TRUE(session.WaitForTextOnRow(25, "Sheet 1 of 4: page 1 of 3")) << session.ScreenText();
  std::cout << session.ScreenText();
  session.Send(key::PageDown);
  session.Send(key::PageDown);
  session.Send(key::PageDown);
  ASSERT_TRUE(session.WaitForTextOnRow(25, "Sheet 4 of 4: MFR")) << session.ScreenText();
  std::cout << session.ScreenText();
  session.Send(key::Esc);
  ASSERT_TRUE(session.WaitUntil([&] { return session.ScreenText() == menu; })) << session.ScreenText();
  session.Send(key::Esc);
  ASSERT_TRUE(session.WaitForText("Do you wish to abort")) << session.ScreenText();
  session.Send("y");
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_FALSE(session.FileExists("LPT1.PRN"));
}

}  // namespace
}  // namespace formix::e2e
