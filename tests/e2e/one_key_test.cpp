#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e/print_run.h"
#include "e2e/terminal_session.h"

namespace formix::e2e {
namespace {

// A function or cursor key at a question that waits for one key answers it
// whole: nothing of it is typed into the text afterwards.
TEST(OneKey, AnExtendedKeyAtAOneKeyWaitIsTakenWhole) {
  struct Case {
    const char* name;
    std::string opening;  // the keys that open the wait
    const char* shown;    // what the wait shows
    std::string_view key;
  };
  const Case cases[] = {
      {"Down at the not-found notice", key::Ctrl('Q') + "fzzz\r\r", "Not Found, strike any key ...", key::Down},
      {"Right at the zap question", std::string(key::AltZ), "Zap (delete) all text? →", key::Right},
      {"F1 after Ctrl-K", key::Ctrl('K'), "^K", key::F1},
      {"F1 at the help screen", std::string(key::F1), "Mini-Editor Help screen", key::F1},
      {"Down at the abort question", std::string(key::AltX), "Program abort requested", key::Down},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SessionOptions options;
    options.files = {{"AUTOLOAD.MSG", "ABC\r\n"}};
    TerminalSession session("formix-laserjet", options);
    ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
    session.Send("e");
    ASSERT_TRUE(session.WaitForTextOnRow(3, "ABC ")) << session.ScreenText();
    session.Send(c.opening);
    ASSERT_TRUE(session.WaitForText(c.shown)) << session.ScreenText();
    session.Send(c.key);
    ASSERT_TRUE(session.WaitUntil([&] {
      return session.ScreenText().find(c.shown) == std::string::npos && session.Text(1, 1, 20) == "Formix!  Mini Editor";
    })) << session.ScreenText();
    session.Send("x");
    ASSERT_TRUE(session.WaitForTextOnRow(1, "Column:   2")) << session.ScreenText();
    EXPECT_EQ(session.Text(2, 3, 5), "XABC ") << session.ScreenText();
  }
}

int FormFeeds(const TerminalSession& session) {
  const std::string printed = session.ReadFile("LPT1.PRN");
  return static_cast<int>(std::count(printed.begin(), printed.end(), '\f'));
}

// A form goes into the printer only on a key pressed once its prompt shows:
// an Enter typed ahead is dropped, and F1 lets one page through, not two.
TEST(OneKey, TheFormPromptsWaitForAKeyPressedAfterThem) {
  TerminalSession session("formix-nec", ThreePageRun());
  ToPrintReadyMenu(session);
  if (::testing::Test::HasFatalFailure()) return;
  session.Send("\r\r");
  ASSERT_TRUE(session.WaitForText("Insert next DD173/2 for page  2")) << session.ScreenText();
  session.Settle(Timeout{500});
  EXPECT_EQ(session.ScreenText().find("Printing page 2"), std::string::npos) << session.ScreenText();
  EXPECT_EQ(FormFeeds(session), 1);

  session.Send(key::F1);
  ASSERT_TRUE(session.WaitForText("Insert next DD173/2 for page  3")) << session.ScreenText();
  session.Settle(Timeout{500});
  EXPECT_EQ(session.ScreenText().find("Printing page 3"), std::string::npos) << session.ScreenText();
  EXPECT_EQ(FormFeeds(session), 2);

  session.Send("\r\r");
  ASSERT_TRUE(session.WaitForText("Set-up printer for MFR, <enter> to continue or <esc> to abort → ")) << session.ScreenText();
  session.Settle(Timeout{500});
  EXPECT_EQ(FormFeeds(session), 3);
  EXPECT_EQ(session.ReadFile("LPT1.PRN").find("MFR LINE ONE"), std::string::npos);
  session.Send(key::Esc);
  EXPECT_TRUE(session.WaitForText("Skipping print of MFR by user request ...")) << session.ScreenText();
  EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
  EXPECT_EQ(FormFeeds(session), 3);
}

}  // namespace
}  // namespace formix::e2e
