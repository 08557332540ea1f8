#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e/editor_steps.h"
#include "e2e/terminal_session.h"

namespace formix::e2e {
namespace {

constexpr int Text = 7, Blue = 1;

// Waits for whichever of two texts shows first; returns 1 or 2, 0 on time-out.
int WaitForEither(TerminalSession& session, std::string_view first, std::string_view second) {
  int seen = 0;
  session.WaitUntil([&] {
    const std::string screen = session.ScreenText();
    if (screen.find(first) != std::string::npos) seen = 1;
    else if (screen.find(second) != std::string::npos) seen = 2;
    return seen != 0;
  });
  return seen;
}

// "E" at the main menu, two paragraphs typed with wrapping, Enter, Tab and
// Backspace, F10: the header stage counts the lines that were typed.
TEST(Editor, TypedMessageReachesTheHeaderStage) {
  TerminalSession session("formix-laserjet");
  ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
  session.Send("e");
  // A fresh start reports the missing AUTOLOAD.MSG and waits for a key first.
  const int first = WaitForEither(session, "Strike any key", "Mini Editor");
  ASSERT_NE(first, 0) << session.ScreenText();
  if (first == 1) session.Send(" ");
  ASSERT_TRUE(session.WaitForText("Formix!  Mini Editor")) << session.ScreenText();
  session.Settle();
  EXPECT_TRUE(session.Shows(5, 24, "Mode:", 3, 0)) << session.ScreenText();
  EXPECT_TRUE(session.Shows(11, 24, "Insert   ", Text, Blue));

  session.Send("the quick brown fox jumps over the lazy dog while the operator types a message "
               "that wraps onto the next line of the form without any enter key at all");
  session.Send(key::Enter);
  session.Send(key::Tab);
  session.Send("to: commander");
  session.Send(key::Enter);
  session.Send(key::Enter);
  session.Send("second paragraphh");
  session.Send(key::Backspace);
  session.Send(" of the message typed after the address line, long enough to wrap once more");
  session.Send(key::Enter);
  // The whole screen, cursor included, once the last key is shown.
  ASSERT_TRUE(session.WaitUntil([&] {
    return session.Text(38, 1, 42) == "Last Line:  8 Current Line:  8 Column:   1" &&
           session.Cursor().column == 2 && session.Cursor().row == 10 &&
           session.Text(2, 9, 24) == "ENOUGH TO WRAP ONCE MORE";
  })) << session.ScreenText();
  EXPECT_TRUE(session.Shows(2, 3, "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG WHILE THE OPERATOR TYPES", Text, Blue));
  EXPECT_TRUE(session.Shows(2, 4, "A MESSAGE THAT WRAPS ONTO THE NEXT LINE OF THE FORM WITHOUT ANY     ", Text, Blue));
  EXPECT_TRUE(session.Shows(2, 5, "ENTER KEY AT ALL ", Text, Blue));
  EXPECT_TRUE(session.Shows(2, 6, "              TO: COMMANDER ", Text, Blue));
  EXPECT_TRUE(session.Shows(2, 8, "SECOND PARAGRAPH OF THE MESSAGE TYPED AFTER THE ADDRESS LINE, LONG  ", Text, Blue));
  EXPECT_TRUE(session.Shows(2, 9, "ENOUGH TO WRAP ONCE MORE ", Text, Blue));

  // A character typed into a line reaches the terminal as a few changed
  // cells, not as a repaint of the screen.
  session.Send(key::Up);
  ASSERT_TRUE(session.WaitForTextOnRow(1, "Current Line:  7")) << session.ScreenText();
  session.Settle();
  const std::size_t before = session.Output().size();
  session.Send("x");
  ASSERT_TRUE(session.WaitForTextOnRow(9, "XENOUGH TO WRAP")) << session.ScreenText();
  session.Settle();
  EXPECT_LT(session.Output().size() - before, 200u);
  session.Send(key::Backspace);
  ASSERT_TRUE(session.WaitForTextOnRow(9, "│ENOUGH TO WRAP")) << session.ScreenText();

  session.Send(key::F10);
  const int next = WaitForEither(session, "Enter filename to save message text", "Enter signature block code");
  ASSERT_NE(next, 0) << session.ScreenText();
  if (next == 1) session.Send(key::Esc);
  ASSERT_TRUE(session.WaitForText("Enter signature block code (or other option)")) << session.ScreenText();
  session.Send("b");
  ASSERT_TRUE(session.WaitForText("Use all header default settings?")) << session.ScreenText();
  session.Send("y");
  ASSERT_TRUE(session.WaitForText("Waiting")) << session.ScreenText();
  session.Settle();
  EXPECT_TRUE(session.RowText(8).starts_with("     Total lines in Message →   6")) << session.ScreenText();
  EXPECT_TRUE(session.RowText(9).starts_with("            Number of pages →   1")) << session.ScreenText();
}

// The characters of a text that are not blanks or line ends, in order.
std::string Printed(const std::string& text) {
  std::string printed;
  for (char c : text) {
    if (c != ' ' && c != '\r' && c != '\n') printed += c;
  }
  return printed;
}

// Edits that carry a long overflow down a paragraph keep every character: a
// Backspace that joins a line ending in a long word at column 68 with the
// full line below it, then Enter at column 1 of the first line.
TEST(Editor, ParagraphEditsKeepTheWholeText) {
  const std::string longWord(65, 'W');
  std::string paragraph = "GO " + longWord + "\r\n" +
                          "ALPHA BRAVO CHARLIE DELTA ECHO FOXTROT GOLF HOTEL INDIA JULIET KILOS\r\n";
  for (int line = 1; line <= 6; ++line) {
    paragraph += "LIMA MIKE NOVEMBER OSCAR PAPA QUEBEC ROMEO SIERRA TANGO UNIFORM " + std::to_string(line) + "X\r\n";
  }
  SessionOptions options;
  options.files = {{"AUTOLOAD.MSG", paragraph}};
  TerminalSession session("formix-laserjet", options);
  ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
  session.Send("e");
  ASSERT_TRUE(session.WaitForTextOnRow(1, "Last Line:  8")) << session.ScreenText();
  session.Send(key::Down);
  ASSERT_TRUE(session.WaitForTextOnRow(1, "Current Line:  2")) << session.ScreenText();
  session.Send(key::Backspace);
  ASSERT_TRUE(session.WaitForTextOnRow(1, "Current Line:  1")) << session.ScreenText();
  session.Send(key::Enter);
  ASSERT_TRUE(session.WaitForTextOnRow(1, "Current Line:  2")) << session.ScreenText();
  session.Send(key::F10);
  ASSERT_TRUE(session.WaitForText("Enter filename to save message text (or other option) → ")) << session.ScreenText();
  session.Send(key::Enter);
  ASSERT_TRUE(session.WaitForText("Enter signature block code (or other option)")) << session.ScreenText();
  const std::string saved = session.ReadFile("SAVEMSG.TTY");
  EXPECT_EQ(Printed(saved), Printed(paragraph));
  EXPECT_TRUE(saved.starts_with(std::string(68, ' ') + "\r\nGO ")) << saved;
}

// What follows the editor does not write over its frame: neither the note
// that the text is empty nor the manual entry of a signature block.
TEST(Editor, TheStageAfterTheEditorStartsOnAClearScreen) {
  struct Case {
    const char* typed;
    const char* next;
  };
  for (const Case& c : {Case{"", "No text in message.  Nothing to do!"},
                        Case{"hello", "Manual entry of signature block"}}) {
    SCOPED_TRACE(c.next);
    SessionOptions options;
    options.files = {{"SIG_BLKS.DAT", "6.1 2.1 5.2 7.2 8.7 54 59.4\r\n"}};
    TerminalSession session("formix-nec", options);
    TypeInEditor(session, c.typed, "Formix!  Mini Editor");
    if (::testing::Test::HasFatalFailure()) return;
    session.Send(key::F10);
    ASSERT_TRUE(session.WaitForText("Enter filename to save message text")) << session.ScreenText();
    session.Send(key::Esc);
    ASSERT_TRUE(session.WaitForText(c.next)) << session.ScreenText();
    session.Settle();
    const std::string screen = session.ScreenText();
    EXPECT_EQ(screen.find("Mini Editor"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("─"), std::string::npos) << screen;
  }
}

// A text without message lines ends the run at once; an MFR section typed
// on its own is kept in the rescue file, and an empty editor leaves none.
TEST(Editor, AnMfrTypedWithoutAMessageOutlivesTheEndOfTheRun) {
  struct Case {
    const char* typed;
    const char* rescued;  // nullptr: no rescue file
  };
  const std::string mfr = "!\r\nMFR NOTE" + std::string(60, ' ') + "\r\n";
  for (const Case& c : {Case{"", nullptr}, Case{"!\rmfr note", mfr.c_str()}}) {
    SCOPED_TRACE(c.typed);
    TerminalSession session("formix-qms");
    TypeInEditor(session, c.typed, "Formix!  Mini Editor");
    if (::testing::Test::HasFatalFailure()) return;
    session.Send(key::F10);
    ASSERT_TRUE(session.WaitForText("Enter filename to save message text")) << session.ScreenText();
    session.Send(key::Esc);
    ASSERT_TRUE(session.WaitForText("Strike any key to return to DOS")) << session.ScreenText();
    session.Send(" ");
    EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
    if (c.rescued) {
      EXPECT_TRUE(session.WaitForText("Unsaved text written to ")) << session.ScreenText();
      EXPECT_EQ(session.ReadFile("FORMIX.SAV"), c.rescued);
    } else {
      EXPECT_FALSE(session.FileExists("FORMIX.SAV"));
    }
  }
}

}  // namespace
}  // namespace formix::e2e
