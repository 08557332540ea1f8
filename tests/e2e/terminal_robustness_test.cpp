#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <random>
#include <regex>
#include <string>
#include <string_view>

#include "e2e/terminal_session.h"

namespace formix::e2e {
namespace {

// Bytes a terminal or a careless paste may deliver that are no option of the
// main menu: unknown and broken escape sequences, NULs, invalid UTF-8,
// control keys and ordinary characters. Every piece is complete in itself, so
// that no Esc is left alone or joined to the next piece.
std::string MalformedBurst(unsigned seed) {
  using namespace std::literals;
  const std::string_view silent[] = {
      "\x1b[99~"sv,     "\x1b[1;2;3;4z"sv, "\x1b[?1049q"sv,  "\x1b[12 q"sv,    "\x1b[[Z"sv,       "\x1bO5z"sv,
      "\x1b[200~"sv,    "\x1b[38;5;9Z"sv,  "\x1b[<0;1;1x"sv, "\x1b[999999~"sv, "\x1b[5;9~"sv,     "\x1b!"sv,
      "\x1b" "1"sv,       "\0"sv,            "\0\0\0"sv,      "\xff"sv,         "\xfe\xfe"sv,     "\x80\xbf"sv,
      "\xc0\xaf"sv,     "\xed\xa0\x80"sv,  "\xf4\x90\x80\x80"sv, "\xe2\x94"sv,  "\xc3("sv};
  const char audible[] = "abcgijkmnopqrstuvwyz0123456789 ,;:-+=/\\<>|!\"#%&'()[]{}\x01\x02\x03\x0b\x0d\x11\x1a\x7f";
  std::mt19937 random(seed);
  std::string burst;
  for (int piece = 0; piece < 200; ++piece) {
    if (random() % 10 == 0) {
      burst += audible[random() % (sizeof audible - 1)];
    } else {
      burst += silent[random() % std::size(silent)];
    }
  }
  return burst;
}

TEST(TerminalRobustness, MalformedInputAtTheMainMenuLeavesItWorking) {
  TerminalSession session("formix-laserjet");
  ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
  session.Send(MalformedBurst(173));
  session.Send("X");
  EXPECT_TRUE(session.WaitForText("FORMIX completed, returning to DOS.", Timeout{60000})) << session.ScreenText();
  EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
  EXPECT_TRUE(session.TerminalRestored());
  EXPECT_FALSE(session.FileExists("LPT1.PRN"));
}

// Refused keys typed in a burst ring the bell once, not once each; a refused
// key after the tone has ended rings again.
TEST(TerminalRobustness, ABurstOfRefusedKeysRingsOnce) {
  TerminalSession session("formix-nec");
  ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
  auto bells = [&] { return std::count(session.Output().begin(), session.Output().end(), '\a'); };
  session.Send("zzzzzzzzzz");
  session.Settle(Timeout{400});
  EXPECT_EQ(bells(), 1);
  session.Send("z");
  session.Settle(Timeout{400});
  EXPECT_EQ(bells(), 2);
  session.Send("X");
  EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
}

TEST(TerminalRobustness, TerminationSignalRestoresTheTerminal) {
  TerminalSession session("formix-qms");
  ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
  session.SendSignal(SIGTERM);
  EXPECT_NE(session.WaitForExit(), -1) << "still running after SIGTERM";
  EXPECT_TRUE(session.TerminalRestored());
}

// The editor's frame comes from the VT100 line-drawing set where the
// terminal takes it in UTF-8, and in UTF-8 glyphs where its entry says that
// it draws lines only from those (U8: tmux, screen, the Linux console);
// either way the frame shows, and the program leaves the terminal in ASCII.
TEST(TerminalRobustness, TheFrameShowsOnEveryKindOfTerminal) {
  const struct {
    const char* term;
    bool lineSet;
  } cases[] = {{"xterm-256color", true}, {"tmux-256color", false}, {"screen-256color", false}, {"linux", false},
               {"st-256color", true},    {"xterm-kitty", true},    {"mlterm", true},           {"vt220", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    SessionOptions options;
    options.environment = {{"TERM", c.term}};
    options.files = {{"AUTOLOAD.MSG", "A LINE OF TEXT\r\n"}};
    TerminalSession session("formix-alps", options);
    ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
    session.Send("e");
    ASSERT_TRUE(session.WaitForText("Mini Editor")) << session.ScreenText();
    ASSERT_TRUE(session.WaitUntil([&] { return session.Text(1, 23, 1) == "\u2514"; })) << session.ScreenText();
    EXPECT_EQ(session.Text(1, 2, 3), "\u250C\u2500\u2500");
    EXPECT_EQ(session.Text(70, 12, 1), "\u2502");
    const std::string& output = session.Output();
    EXPECT_EQ(output.find("\x1b(0") != std::string::npos, c.lineSet);
    session.SendSignal(SIGTERM);
    EXPECT_NE(session.WaitForExit(), -1) << "still running after SIGTERM";
    const std::size_t lineSet = output.rfind("\x1b(0");
    EXPECT_TRUE(lineSet == std::string::npos || output.rfind("\x1b(B") > lineSet);
  }
}

// A terminal that cannot place the cursor gets one line that says why and
// nothing drawn; one that terminfo does not know is drawn on as a VT100 in colour.
TEST(TerminalRobustness, DumbIsRefusedAndAnUnknownTerminalDrawnAsAVt100) {
  {
    SessionOptions options;
    options.environment = {{"TERM", "dumb"}};
    TerminalSession session("formix-laserjet", options);
    EXPECT_EQ(session.WaitForExit(), 1);
    EXPECT_EQ(session.Output().find('\x1b'), std::string::npos) << session.Output();
    EXPECT_TRUE(session.Output().starts_with("formix-laserjet: the terminal (TERM=dumb) cannot place the cursor"))
        << session.Output();
    EXPECT_EQ(std::count(session.Output().begin(), session.Output().end(), '\n'), 1) << session.Output();
  }
  for (const char* term : {"no-such-terminal", ""}) {
    SCOPED_TRACE(term);
    SessionOptions options;
    options.environment = {{"TERM", term}};
    TerminalSession session("formix-qms", options);
    ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
    EXPECT_NE(session.ScreenText().find("Main Menu"), std::string::npos) << session.ScreenText();
    EXPECT_FALSE(std::regex_search(session.Output(), std::regex("\x1b\\[[0-9]*X"))) << "no ECH";
    EXPECT_TRUE(std::regex_search(session.Output(), std::regex("\x1b\\[([0-9;]*;)?1;33m"))) << "bright as bold";
    session.Send(key::Esc);
    EXPECT_EQ(session.WaitForExit(), 0);
  }
}

}  // namespace
}  // namespace formix::e2e
