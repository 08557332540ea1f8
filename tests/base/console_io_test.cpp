/*
 * Queues key bytes on a ScriptedConsole, runs one of the line readers, then compares the returned
 * text with what the simulated screen, cursor and beep counter show. Keys must be queued before
 * the reader is called, because the reader takes them from that queue until the carriage return.
 * The recall tests also rely on the order of reads, since each accepted line becomes the one the
 * next read can bring back. The last tests check the column and colour conventions that the
 * prompts share.
 */
#include "base/console_io.h"

#include <gtest/gtest.h>

#include "support/scripted_console.h"

namespace formix {
namespace {

using testing::ScriptedConsole;

// Keys are a std::string rather than a char pointer so that a case can hold a zero byte, the lead
// byte of an extended key.
struct TypedLineCase {
  const char* name;
  std::string keys;
  std::string expected;
};

TEST(ReadTypedLine, EditingKeys) {
  const std::string longLine(130, 'x');
  // Literals are split after some hex escapes because a following letter such as "d" would be read
  // as another hex digit. In the second case "abc" loses "c" to \b and "b" to \x13, then gains
  // "d", giving "ad". The extended-key case passes its length, 5, since the constructor would
  // otherwise stop at the zero byte.
  const TypedLineCase cases[] = {
      {"plain", "hello\r", "hello"},
      {"backspace and ctrl-s erase one", "abc\b\x13" "d\r", "ad"},
      {"backspace on empty does nothing", "\b\bok\r", "ok"},
      {"esc erases the whole line", "abc\x1b" "de\r", "de"},
      {"ctrl-a erases the whole line", "abc\x01z\r", "z"},
      {"other control characters ignored", "a\x02\x0b\x10" "b\r", "ab"},
      {"extended key ignored with its scan code", std::string("a\0Hb\r", 5), "ab"},
      {"126 characters at most", longLine + "\r", std::string(126, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConsole console;
    console.Type(c.keys);
    EXPECT_EQ(ReadTypedLine(), c.expected);
    // The row stops at column 79 even when the line is longer: the last case returns 126
    // characters but shows 79.
    EXPECT_EQ(console.TrimmedRow(1), c.expected.substr(0, 79));
    EXPECT_EQ(console.Screen().CursorRow(), 2);
  }
}

// Code page keys (é is 130, æ 145, ─ 196) in the form's spelling; one the
// form cannot carry is refused with a beep. A plain typed line keeps them,
// and recalled into a form line they are spelled the same way.
TEST(ReadFormLine, TypedCharactersInTheFormsSpelling) {
  ScriptedConsole console;
  console.Type("caf\x82 \x91\xC4!\r");
  EXPECT_EQ(ReadFormLine(), "cafe ae!");
  EXPECT_EQ(console.TrimmedRow(1), "cafe ae!");
  // The one beep belongs to \xC4; \x91 becomes the two letters "ae" without one.
  EXPECT_EQ(console.Beeps(), 1);
  console.Type("caf\x82\xC4\r");
  EXPECT_EQ(ReadTypedLine(), "caf\x82\xC4");
  EXPECT_EQ(console.Beeps(), 1);
  // \x06 brings back the raw line just typed, not the form line before it. Its \x82 becomes "e"
  // and its \xC4 is refused again, which takes the count from 1 to 2.
  console.Type("\x06\r");
  EXPECT_EQ(ReadFormLine(), "cafe");
  EXPECT_EQ(console.Beeps(), 2);
}

TEST(ReadTypedLine, CtrlDAndCtrlFRecallThePreviousLine) {
  ScriptedConsole console;
  console.Type("ABCDEF\r");
  // The result is dropped because this read only supplies the line to be recalled.
  ReadTypedLine();
  // Recall goes by position: \x04 twice gives "AB", z stands in for "C", and \x06 continues from
  // "D".
  console.Type("\x04\x04z\x06\r");  // two recalled, one typed over, the rest recalled
  EXPECT_EQ(ReadTypedLine(), "ABzDEF");
  // The second \x06 has nothing left to copy and must add nothing.
  console.Type("\x06\x06\r");
  EXPECT_EQ(ReadTypedLine(), "ABzDEF");
}

TEST(ReadFileName, UpperCasesAndKeepsTheWholeName) {
  ScriptedConsole console;
  // The first key reaches ReadFileName as an argument, already read, so the test puts it on the
  // screen itself.
  platform::Screen().Write('m');
  console.Type(std::string(299, 'a') + "\r");
  EXPECT_EQ(ReadFileName("m"), "M" + std::string(299, 'A'));
  EXPECT_EQ(console.Screen().CursorRow(), 2);
}

TEST(ReadFileName, BackspaceToEmptyGivesNoName) {
  ScriptedConsole console;
  // The first \b erases the "a" passed in and the second meets an empty name, which must stay
  // silent.
  console.Type("\b\b\r");
  EXPECT_EQ(ReadFileName("a"), "");
  EXPECT_EQ(console.Beeps(), 0);
}

TEST(ReadFileName, EscAndFunctionKeysArePartOfTheName) {
  ScriptedConsole console;
  // Unlike in ReadTypedLine, \x1b erases nothing here, and the pair of zero and ";" (F1) stays as
  // two characters. Both strings need explicit lengths because of the zero.
  console.Type(std::string("b\x1b\0;\r", 5));
  EXPECT_EQ(ReadFileName("a"), std::string("AB\x1b\0;", 5));
}

TEST(ReadFileName, BlanksAfterTheNameAreDropped) {
  struct Case {
    const char* keys;  // after the first key, "x"
    const char* name;
  };
  // Just the blanks at the end go: the one in front of "1.msg" follows the "x" and so lies inside
  // the name.
  for (const Case& c : {Case{".msg  \r", "X.MSG"}, Case{" 1.msg \r", "X 1.MSG"}, Case{"   \r", "X"}}) {
    SCOPED_TRACE(c.keys);
    ScriptedConsole console;
    console.Type(c.keys);
    EXPECT_EQ(ReadFileName("x"), c.name);
  }
}

// A field narrower than its text shows the text's end up to column 79, and
// erasing brings its start back; nothing wraps to the next row.
TEST(ConsoleConventions, TypedTextWiderThanItsFieldShowsItsEnd) {
  struct Reader {
    const char* name;
    // The lambdas capture nothing, so they convert to this plain function pointer and both readers
    // can share one loop.
    std::string (*read)();
    std::string keys;
    std::string expected;
    std::string shown;  // in the 19 columns from 61 to 79
  };
  const std::string typed = "abcdefghijklmnopqrstuvwxyz";
  // The first letter is left out because each case supplies it separately. Six erasures leave 20
  // letters, one more than the 19 columns hold, so "b" to "t" remain in view. With all 26 letters
  // the view starts at index 7, and after eight erasures the 18 left fit whole.
  const std::string sixErased = typed.substr(1) + "\b\b\b\b\b\b\r";
  const Reader readers[] = {
      {"typed line", [] { return ReadTypedLine(); }, typed + "\r", typed, typed.substr(7)},
      {"file name", [] { Write('a'); return ReadFileName("a"); }, typed.substr(1) + "\r", UpperCase(typed),
       typed.substr(7)},
      {"typed line erased", [] { return ReadTypedLine(); }, "a" + sixErased, typed.substr(0, 20), typed.substr(1, 19)},
      {"file name erased", [] { Write('a'); return ReadFileName("a"); }, sixErased, UpperCase(typed.substr(0, 20)),
       typed.substr(1, 19)},
      {"erased to fit", [] { return ReadTypedLine(); }, typed + std::string(8, '\b') + "\r", typed.substr(0, 18),
       typed.substr(0, 18)},
  };
  for (const auto& reader : readers) {
    SCOPED_TRACE(reader.name);
    ScriptedConsole console;
    // Sixty characters put the start of the field at column 61.
    const std::string prompt(60, 'p');
    Write(prompt);
    console.Type(reader.keys);
    EXPECT_EQ(reader.read(), reader.expected);
    EXPECT_EQ(console.TrimmedRow(1), prompt + reader.shown) << console.Dump();
    EXPECT_EQ(console.TrimmedRow(2), "");
  }
}

TEST(ConsoleConventions, OptionLineAndPromptColours) {
  ScriptedConsole console;
  WriteOptionLine("F  ", " To read");
  WritePrompt("Waiting");
  const auto& s = console.Screen();
  // At takes column then row, while Row takes the row first, then the starting column and the
  // width.
  EXPECT_EQ(s.At(1, 1).attribute.color, 12);
  EXPECT_EQ(s.At(4, 1).character, 26);
  EXPECT_EQ(s.At(4, 1).attribute.color, 3);
  EXPECT_EQ(console.Row(1, 5, 8), " To read");
  EXPECT_EQ(s.At(1, 2).attribute.color, 14);
  EXPECT_EQ(console.Row(2, 1, 9), std::string("Waiting\x1a "));
  EXPECT_EQ(s.At(9, 2).attribute.color, 14);
  UseColor(InputColor);
  EXPECT_EQ(s.Current(), (platform::Attribute{7, false, 1}));
  UseColor(NormalColor);  // keeps the blue background until it is set back
  EXPECT_EQ(s.Current(), (platform::Attribute{3, false, 1}));
  // Blinking comes with AlertColor, and setting the background afterwards must leave it on.
  UseColor(AlertColor);
  SetBackground(0);
  EXPECT_EQ(s.Current(), (platform::Attribute{13, true, 0}));
}

}  // namespace
}  // namespace formix
