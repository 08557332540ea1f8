// A paste into the editor, marked by the terminal (bracketed paste): taken
// as one piece, drawn once, undone at once; too long a paste changes nothing.
#include <gtest/gtest.h>
#include <signal.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e/editor_steps.h"
#include "e2e/terminal_session.h"

namespace formix::e2e {
namespace {

constexpr std::string_view SavePrompt = "Enter filename to save message text (or other option) → ";

// `count` lines of numbered words, every seventh one too long for a line of
// the text, so that the paste wraps as typing does.
std::string PastedLines(int count) {
  std::string text;
  for (int line = 1; line <= count; ++line) {
    text += "WORD" + std::to_string(line) + "A WORD" + std::to_string(line) + "B";
    if (line % 7 == 0) {
      for (int k = 0; k < 6; ++k) text += " LONG" + std::to_string(line) + "X" + std::to_string(k);
    }
    if (line < count) text += "\n";
  }
  return text;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string Bracketed(const std::string& text) { return "\x1b[200~" + text + "\x1b[201~"; }

int ShownLastLine(TerminalSession& session) {
  const std::string digits = session.Text(48, 1, 3);
  return digits.find_first_not_of(' ') == std::string::npos ? 0 : std::stoi(digits);
}

// The text as a save writes it, with F5 and SAVEMSG.TTY.
std::string Saved(TerminalSession& session) {
  session.Send(key::F5);
  EXPECT_TRUE(session.WaitForText(SavePrompt)) << session.ScreenText();
  session.Send(key::Enter);
  EXPECT_TRUE(session.WaitForTextOnRow(1, "Formix!  Mini Editor", Timeout{10000})) << session.ScreenText();
  session.Settle();
  return session.ReadFile("SAVEMSG.TTY");
}

TEST(Paste, EveryWordInOrderOneDrawingAndOneUndo) {
  for (const int lines : {120, 401}) {
    SCOPED_TRACE(lines);
    TerminalSession session("formix-laserjet");
    TypeInEditor(session, "x", "X");
    session.Send(key::Backspace);
    session.Settle();
    const std::string text = PastedLines(lines);
    const std::size_t before = session.Output().size();
    session.Send(Bracketed(text));
    ASSERT_TRUE(session.WaitUntil([&] { return ShownLastLine(session) > lines; }, Timeout{20000}))
        << session.ScreenText();
    session.Settle();
    EXPECT_LT(session.Output().size() - before, 3000u) << "one drawing of the window, not one per key";
    const std::vector<std::string> saved = Words(Saved(session)), pasted = Words(text);
    EXPECT_EQ(saved.size(), pasted.size());
    for (std::size_t i = 0; i < std::min(saved.size(), pasted.size()); ++i) {
      ASSERT_EQ(saved[i], pasted[i]) << "word " << i;
    }

    session.Send("\x1bu");  // Alt-U
    ASSERT_TRUE(session.WaitUntil([&] { return ShownLastLine(session) == 1; })) << session.ScreenText();
    EXPECT_EQ(session.Text(2, 3, 68), std::string(68, ' ')) << session.ScreenText();
  }
}

TEST(Paste, PastThe500thLineIsRefusedWithTheCounts) {
  TerminalSession session("formix-laserjet");
  TypeInEditor(session, "x", "X");
  session.Send(key::Backspace);
  session.Send(Bracketed(std::string(299, '\n')));
  ASSERT_TRUE(session.WaitUntil([&] { return ShownLastLine(session) == 300; }, Timeout{10000}))
      << session.ScreenText();
  session.Send(Bracketed(PastedLines(250)));
  ASSERT_TRUE(session.WaitForTextOnRow(24, "Paste of 250 lines, 201 fit. Any key")) << session.ScreenText();
  session.Send(" ");
  ASSERT_TRUE(session.WaitUntil([&] { return session.Text(40, 24, 20) == std::string(20, ' '); }))
      << session.ScreenText();
  EXPECT_EQ(ShownLastLine(session), 300);
  EXPECT_EQ(Words(Saved(session)), std::vector<std::string>{});
}

// At a prompt of one line only the first line of a paste is typed.
TEST(Paste, APromptTakesTheFirstLineAndRingsForTheRest) {
  TerminalSession session("formix-laserjet");
  TypeInEditor(session, "x", "X");
  session.Send(key::F5);
  ASSERT_TRUE(session.WaitForText(SavePrompt)) << session.ScreenText();
  const std::size_t bells = std::count(session.Output().begin(), session.Output().end(), '\a');
  session.Send("n");
  session.Send(Bracketed("ew.msg\nrm -rf /\n"));
  ASSERT_TRUE(session.WaitForText(std::string(SavePrompt) + "new.msg")) << session.ScreenText();
  session.Settle();
  EXPECT_EQ(session.ScreenText().find("rm -rf"), std::string::npos) << session.ScreenText();
  EXPECT_GT(std::count(session.Output().begin(), session.Output().end(), '\a'), bells);
  session.Send(key::Enter);
  ASSERT_TRUE(session.WaitForTextOnRow(1, "Formix!  Mini Editor")) << session.ScreenText();
  EXPECT_TRUE(session.FileExists("NEW.MSG"));
}

// Paste marks are asked for while the program holds the terminal and
// turned off whenever it gives the terminal back.
TEST(Paste, MarksAreOffOnEveryWayOut) {
  const struct {
    const char* name;
    int signal;  // 0: Esc at the main menu
  } cases[] = {{"end", 0}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalSession session("formix-qms");
    ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
    EXPECT_NE(session.Output().find("\x1b[?2004h"), std::string::npos);
    if (c.signal == 0) {
      session.Send(key::Esc);
    } else {
      session.SendSignal(c.signal);
    }
    EXPECT_NE(session.WaitForExit(), -1);
    EXPECT_GT(session.Output().rfind("\x1b[?2004l"), session.Output().rfind("\x1b[?2004h")) << session.Output();
  }
}

}  // namespace
}  // namespace formix::e2e
