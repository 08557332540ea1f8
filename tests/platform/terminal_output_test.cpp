/*
 * Checks that drawing a ScreenModel takes few bytes and leaves the terminal showing that model.
 * GraphicsChange and CursorMove make the colour changes and moves, and their size functions must
 * agree with them. DrawScreen compares the model with the ShownScreen of the drawing before and
 * returns the bytes with a new ShownScreen, which has to go into the next call. The tests pass the
 * bytes through Sent, which acts as the terminal driver, into a VtermScreen, and ExpectShows
 * compares that with the model cell by cell. The last tests cover terminals of 24 rows and the
 * bytes sent on leaving.
 */
#include "platform/terminal_output.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/code_page.h"
#include "support/vterm_screen.h"

namespace formix::platform {
namespace {

using formix::testing::ShownCell;
using formix::testing::VtermScreen;

// These three give no size, so a drawing for them cannot count on the terminal ending at column
// 80. The second value says that bright colours are made with bold.
const TerminalTraits Utf8Terminal{true, false};
const TerminalTraits LinuxConsole{true, true};
const TerminalTraits AsciiTerminal{false, false};

TEST(GraphicsChange, DosColoursAsTerminalColours) {
  // DOS counts blue as 1 and red as 4, the terminal the other way round, so those two bits change
  // places: 1 becomes 34, 4 becomes 31, and 6 (red and green) becomes 33. Colours from 8 up use
  // the 90s, or bold with the 30s on the Linux console: 14 is 93 or 1;33.
  const struct {
    Attribute to;
    TerminalTraits traits;
    const char* expected;
  } cases[] = {
      {{1, false, 0}, Utf8Terminal, "\x1b[0;34;40m"},
      {{4, false, 0}, Utf8Terminal, "\x1b[0;31;40m"},
      {{6, false, 0}, Utf8Terminal, "\x1b[0;33;40m"},
      {{14, false, 0}, Utf8Terminal, "\x1b[0;93;40m"},
      {{9, false, 0}, Utf8Terminal, "\x1b[0;94;40m"},
      {{7, false, 1}, Utf8Terminal, "\x1b[0;37;44m"},
      {{3, false, 4}, Utf8Terminal, "\x1b[0;36;41m"},
      {{13, true, 0}, Utf8Terminal, "\x1b[0;5;95;40m"},
      {{14, false, 0}, LinuxConsole, "\x1b[0;1;33;40m"},
  };
  for (const auto& c : cases) {
    // The trace leaves out the escape byte, which would otherwise act on the terminal that shows
    // the failure.
    SCOPED_TRACE(c.expected + 1);
    EXPECT_EQ(GraphicsChange(std::nullopt, c.to, c.traits), c.expected);
  }
}

TEST(GraphicsChange, SendsOnlyWhatChanged) {
  const Attribute normal{3, false, 0};
  // With a known starting attribute there is no leading 0, which would reset the parts that stay
  // and force them to be sent again.
  EXPECT_EQ(GraphicsChange(normal, normal, Utf8Terminal), "");
  EXPECT_EQ(GraphicsChange(normal, {7, false, 1}, Utf8Terminal), "\x1b[37;44m");
  EXPECT_EQ(GraphicsChange(Attribute{13, true, 0}, {13, false, 0}, Utf8Terminal), "\x1b[25m");
  // Colours 14 and 6 share the base colour 33 here, so taking bold away is the whole change.
  EXPECT_EQ(GraphicsChange(Attribute{14, false, 0}, {6, false, 0}, LinuxConsole), "\x1b[22m");
  EXPECT_EQ(GraphicsChange(Attribute{6, false, 0}, {14, true, 0}, LinuxConsole), "\x1b[1;5m");
}

// The terminal sees the screen model: every cell's glyph and background in
// explicit colours (none left in the terminal's own), the text colour and
// blinking of every non-blank, and the cursor.
void ExpectShows(const VtermScreen& terminal, const ScreenModel& screen, const TerminalTraits& traits) {
  // The assertions return from this function alone; a caller that must stop at the first
  // difference has to wrap the call in ASSERT_NO_FATAL_FAILURE.
  for (int r = 1; r <= ScreenRows; ++r) {
    for (int c = 1; c <= ScreenColumns; ++c) {
      const ShownCell shown = terminal.At(c, r);
      const Cell& wanted = screen.At(c, r);
      // Characters 0 and 32 look the same on a terminal, so both are compared as a blank, and the
      // text colour and blinking of a blank are not compared.
      const bool blank = wanted.character == ' ' || wanted.character == 0;
      const int character = shown.character == U' ' ? ' ' : UnicodeToCp437(shown.character);
      ASSERT_EQ(character, blank ? ' ' : wanted.character) << "column " << c << ", row " << r;
      ASSERT_EQ(shown.background, wanted.attribute.background) << "column " << c << ", row " << r;
      if (blank) continue;
      // Where bold makes the bright colours, 14 comes back as 6 with bold, and 6 + 8 is 14 again.
      // The mask keeps a foreground that is already bright from having 8 added twice.
      const int color = traits.boldForBright ? (shown.foreground & 7) + (shown.bold ? 8 : 0) : shown.foreground;
      ASSERT_EQ(color, wanted.attribute.color) << "column " << c << ", row " << r;
      ASSERT_EQ(shown.blink, wanted.attribute.blink) << "column " << c << ", row " << r;
    }
  }
  EXPECT_EQ(terminal.CursorColumn(), screen.CursorColumn());
  EXPECT_EQ(terminal.CursorRow(), screen.CursorRow());
}

// A terminal of exactly 80 x 25 can be cleared or erased to the end of a line in the program's
// colours, because nothing of it lies outside the screen.
const TerminalTraits Exact{true, false, ScreenColumns, ScreenRows};
const TerminalTraits LinuxExact{true, true, ScreenColumns, ScreenRows};
// An xterm in raw mode as the program sets it: it repeats glyphs, and the
// terminal driver sends each line feed as carriage return and line feed.
const TerminalTraits Xterm{true, false, ScreenColumns, ScreenRows, true, true};
// One that also draws box lines from the VT100 line-drawing set.
const TerminalTraits XtermLines{true, false, ScreenColumns, ScreenRows, true, true, true};
// Built from Xterm, which has to be defined above it: constants of one source file that need code
// to run are initialised in the order they are defined.
const TerminalTraits ForgetsCursor = [] {
  TerminalTraits traits = Xterm;
  traits.savesCursor = false;
  return traits;
}();

std::string Repeated(const std::string& bytes, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += bytes;
  return out;
}

// The bytes as the terminal driver passes them on.
std::string Sent(std::string_view bytes, const TerminalTraits& traits) {
  std::string sent;
  for (char c : bytes) {
    // A vertical tab passes unchanged. That is why the drawings use \v to go down within a column:
    // a \n would also return to column 1 on such a terminal.
    if (c == '\n' && traits.newlineReturns) sent += '\r';
    sent += c;
  }
  return sent;
}

TEST(CursorMove, TheShortestFormLandsOnTheCell) {
  // The expected forms follow from counting bytes. Three columns back are three backspaces, one
  // byte less than ESC [3D, but six columns back are ESC [6D. Three rows down are \v\v\v; at four
  // rows the escape sequence is as short and is taken. Where a line feed also returns, it counts
  // as two bytes, so going from 40,4 to 1,7 takes the four bytes of ESC [7H rather than three line
  // feeds that arrive as six.
  const struct {
    // After a glyph in column 80 the cursor waits at the edge, so a move relative to its column is
    // not used from there: the expected bytes set the column outright or return to column 1.
    int fromColumn, fromRow, toColumn, toRow;  // from column 0: after a glyph in column 80
    const char* expected;
    bool newlineReturns = false;
  } cases[] = {
      {5, 3, 5, 3, ""},
      {10, 4, 1, 4, "\r"},
      {10, 4, 11, 4, "\x1b[C"},
      {10, 4, 30, 4, "\x1b[20C"},
      {10, 4, 9, 4, "\b"},
      {10, 4, 7, 4, "\b\b\b"},
      {10, 4, 4, 4, "\x1b[6D"},
      {70, 4, 3, 4, "\x1b[3G"},
      {10, 4, 10, 5, "\v"},
      {12, 20, 12, 23, "\v\v\v"},
      {12, 20, 12, 24, "\x1b[4B"},
      {71, 3, 70, 4, "\v\b", true},
      {2, 3, 1, 4, "\v\b", true},
      {12, 20, 12, 2, "\x1b[18A"},
      {69, 4, 2, 5, "\r\n\x1b[C"},
      {69, 4, 2, 5, "\n\x1b[C", true},
      {40, 4, 1, 6, "\r\n\n"},
      {40, 4, 1, 5, "\n", true},
      {40, 4, 1, 7, "\x1b[7H", true},
      {69, 4, 2, 15, "\x1b[15;2H"},
      {30, 10, 1, 1, "\x1b[H"},
      {0, 7, 5, 7, "\x1b[5G"},
      {0, 7, 80, 7, "\x1b[80G"},
      {0, 7, 1, 9, "\r\n\n"},
      {0, 7, 1, 8, "\n", true},
      {0, 25, 20, 3, "\x1b[3;20H"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fromColumn << "," << c.fromRow << " to " << c.toColumn << "," << c.toRow);
    const std::string move = CursorMove(c.fromColumn, c.fromRow, c.toColumn, c.toRow, c.newlineReturns);
    EXPECT_EQ(move, c.expected);
    VtermScreen terminal;
    // The terminal is first brought to the starting cell. For column 0 that means going to column
    // 80 and writing a glyph, since no move alone leaves the cursor waiting past the edge.
    terminal.Feed(CursorMove(1, 1, c.fromColumn == 0 ? 80 : c.fromColumn, c.fromRow));
    if (c.fromColumn == 0) terminal.Feed("x");
    terminal.Feed(Sent(move, TerminalTraits{.newlineReturns = c.newlineReturns}));
    EXPECT_EQ(terminal.CursorColumn(), c.toColumn);
    EXPECT_EQ(terminal.CursorRow(), c.toRow);
  }
}

// The drawing weighs moves and colour changes by their sizes without making
// them: the sizes must be those of the bytes, as the terminal receives them.
TEST(CursorMove, SizesAreThoseOfTheBytesSent) {
  // The columns lie at the edges and around 10, where a column number gains a digit and the
  // shortest form can change. All pairs of the 25 rows are tried with them.
  const int columns[] = {0, 1, 2, 3, 9, 10, 11, 12, 69, 70, 71, 79, 80};
  for (const bool newlineReturns : {false, true}) {
    for (int fromRow = 1; fromRow <= ScreenRows; ++fromRow) {
      for (int fromColumn : columns) {
        for (int toRow = 1; toRow <= ScreenRows; ++toRow) {
          for (int toColumn : columns) {
            // Column 0 is a place to start from but no cell to move to.
            if (toColumn == 0) continue;
            const std::string move = CursorMove(fromColumn, fromRow, toColumn, toRow, newlineReturns);
            // The size counts the carriage return that the driver adds: from 40,4 to 1,5 the move
            // is a single \n, and its size is 2.
            ASSERT_EQ(CursorMoveSize(fromColumn, fromRow, toColumn, toRow, newlineReturns),
                      Sent(move, TerminalTraits{.newlineReturns = newlineReturns}).size())
                << fromColumn << "," << fromRow << " to " << toColumn << "," << toRow;
          }
        }
      }
    }
  }
  auto attribute = [](int color, bool blink, int background) {
    Attribute made;
    made.color = color & 15;
    made.blink = blink;
    made.background = background & 7;
    return made;
  };
  for (const TerminalTraits& traits : {Utf8Terminal, LinuxConsole}) {
    for (int from = 0; from < 64; ++from) {
      for (int to = 0; to < 64; ++to) {
        // One number holds a whole attribute: the low four bits are the colour, 16 selects the
        // background and 32 is blinking. The first attribute takes background 4 and the second
        // background 1, so 49 gives colour 1, blinking, on 4 or on 1. The backgrounds are
        // therefore equal only when both are 0.
        const Attribute a = attribute(from % 16, from >= 32, from / 16 % 2 * 4);
        const Attribute b = attribute(to % 16, to >= 32, to / 16 % 2);
        ASSERT_EQ(GraphicsChangeSize(a, b, traits), GraphicsChange(a, b, traits).size());
        // The case without a known attribute before it is measured apart, since it starts with a
        // reset and names both colours.
        ASSERT_EQ(GraphicsChangeSize(std::nullopt, b, traits), GraphicsChange(std::nullopt, b, traits).size());
      }
    }
  }
}

// Keeps a model, the record of what was last drawn and an emulated terminal in step over several
// drawings. A test edits the screen and calls Draw; a test that changes the terminal behind the
// record's back has to clear shown.painted as well, or the next drawing builds on cells that are
// gone.
class DrawScreenTest : public ::testing::Test {
 protected:
  // Draws `screen`, keeps what the terminal now shows and feeds the bytes to it.
  std::string Draw(const TerminalTraits& traits = Utf8Terminal) {
    Drawing drawing = DrawScreen(shown, screen, traits);
    // The next drawing sends differences from this record, so it is replaced each time, also when
    // no bytes came out.
    shown = drawing.shown;
    terminal.Feed(Sent(drawing.bytes, traits));
    // The caller gets the bytes as the program writes them, before the driver's carriage returns
    // are added.
    return drawing.bytes;
  }
  ScreenModel screen;
  ShownScreen shown;
  VtermScreen terminal;
};

TEST_F(DrawScreenTest, FirstDrawingClearsAndPaintsEveryCell) {
  // Text and a blue background from before the program must not show through the first drawing.
  terminal.Feed("\x1b[44mleft over from the shell\r\n\x1b[0;33mmore of it");
  screen.SetTextColor(2);
  screen.Write("\xC9\xCD\xBB");
  screen.GoTo(9, 12);
  std::string bytes = Draw();
  // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
  // clear comes straight after the reset, in the terminal's own colours, and the program's colours
  // are selected after it.
  EXPECT_EQ(bytes.rfind("\x1b[0m\x1b[H\x1b[J\x1b[0;32;40m\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97", 0), 0u);
  // The last seven bytes put the cursor in place; the sequence names the row before the column.
  EXPECT_EQ(bytes.substr(bytes.size() - 7), "\x1b[12;9H");
  ExpectShows(terminal, screen, Utf8Terminal);
}

TEST_F(DrawScreenTest, OnAnExactTerminalTheClearPaintsTheBlanks) {
  screen.SetTextColor(14);
  screen.Write("Main Menu");
  std::string bytes = Draw(Exact);
  // Here the colours come before the clear, which then fills the screen with the black background,
  // and the nine letters are all that is left to write. They leave the cursor where the model has
  // it, so no move follows.
  EXPECT_EQ(bytes, "\x1b[H\x1b[0;93;40m\x1b[JMain Menu");
  ExpectShows(terminal, screen, Exact);
}

TEST_F(DrawScreenTest, OneTypedCharacterSendsOnlyThatCell) {
  screen.Write("Waiting ");
  Draw();
  screen.GoTo(10, 5);
  screen.Write('x');
  // The cursor was left at column 9 of row 1. Four rows down it is still in column 9, and writing
  // the blank there again costs one byte where a move right costs three.
  EXPECT_EQ(Draw(), "\x1b[4B x");

  screen.SetTextColor(7);
  screen.SetBackground(1);
  screen.Write('y');
  // Text colour 7 was already in use, so the background alone is selected.
  EXPECT_EQ(Draw(), "\x1b[44my");
  ExpectShows(terminal, screen, Utf8Terminal);
}

TEST_F(DrawScreenTest, NothingChangedSendsNothingAndACursorMoveOnlyTheMove) {
  screen.Write("Main Menu");
  Draw();
  EXPECT_EQ(Draw(), "");
  screen.GoTo(20, 21);
  // From 10,1 both the row and the column change, and one absolute move does it.
  EXPECT_EQ(Draw(), "\x1b[21;20H");
}

// Leaving a full screen of text for a nearly empty one: a clear and a paint
// cost less than erasing every row.
TEST_F(DrawScreenTest, ANewScreenCostsNoMoreThanAClearAndAPaint) {
  screen.SetBackground(1);
  screen.Clear();
  for (int row = 1; row <= ScreenRows; ++row) {
    screen.GoTo(1, row);
    screen.Write("Help text on every row of the screen");
  }
  Draw(Exact);
  screen.SetBackground(0);
  screen.Clear();
  screen.Write("Waiting ");
  const std::string bytes = Draw(Exact);
  EXPECT_EQ(bytes.rfind("\x1b[H\x1b[0;37;40m\x1b[J", 0), 0u) << bytes;
  // Home, colours and clear take 16 bytes and the text 8, which makes 24. Erasing 25 rows would
  // take 75 bytes for the ESC [K alone.
  EXPECT_LT(bytes.size(), 40u);
  ExpectShows(terminal, screen, Exact);
}

TEST_F(DrawScreenTest, UnknownTerminalContentIsPaintedAgain) {
  screen.Write("Options:");
  Draw(Exact);
  shown.painted = false;  // as after a resize
  // The terminal is filled with another colour without the record knowing, so a drawing of mere
  // differences would leave most of this visible.
  terminal.Feed("\x1b[0;45m\x1b[2J\x1b[10;10Hsomething else");
  std::string bytes = Draw(Exact);
  EXPECT_EQ(bytes.rfind("\x1b[H\x1b[0;37;40m\x1b[J", 0), 0u);
  EXPECT_NE(bytes.find("Options:"), std::string::npos);
  ExpectShows(terminal, screen, Exact);
}

// Changes from one screen to the next: the terminal ends up showing the
// second screen, and the bytes take the short form the change allows.
TEST_F(DrawScreenTest, ChangesGoOutInTheirShortestFormAndShowTheScreen) {
  using Edit = void (*)(ScreenModel&);
  // With 79 characters the cursor stops in column 80 of row 1; an 80th would take it to the next
  // row.
  const Edit fullRow = [](ScreenModel& s) { s.Write(std::string(79, 'X')); };
  // Columns 41 to 79 hold an X that must go, and column 80 is blank already. The cursor goes back
  // 39 columns from 80, and the erase is either ESC [K or one of 39 characters.
  const Edit rowEndCleared = [](ScreenModel& s) {
    s.GoTo(41, 1);
    s.ClearToEndOfLine();
  };
  const struct {
    const char* name;
    TerminalTraits traits;
    Edit first, second;
    std::string expected;  // the bytes of the second drawing
  } cases[] = {
      {"blanks inside a line go out as one erase of characters", Exact,
       [](ScreenModel& s) { s.Write("ALPHA BRAVO CHARLIE DELTA ECHO"); },
       [](ScreenModel& s) {
         // The blanks cover columns 7 to 25. An erase leaves the cursor where it is, so 19 columns
         // to the right follow to reach column 26, where the model has it.
         s.GoTo(7, 1);
         s.Write(std::string(19, ' '));
       },
       "\x1b[7G\x1b[19X\x1b[19C"},
      {"blanks to the end of an 80-column row erase the line", Exact, fullRow, rowEndCleared, "\x1b[39D\x1b[K"},
      {"a terminal of unknown width gets an erase of characters instead", Utf8Terminal, fullRow, rowEndCleared,
       "\x1b[39D\x1b[39X"},
      {"a blue field is erased in blue", Exact, [](ScreenModel&) {},
       [](ScreenModel& s) {
         s.SetBackground(1);
         s.GoTo(10, 12);
         s.Write(std::string(30, ' '));
       },
       "\x1b[12;10H\x1b[44m\x1b[30X\x1b[30C"},
      {"a blue row back to black", Exact,
       [](ScreenModel& s) {
         s.SetBackground(1);
         s.GoTo(1, 12);
         s.ClearToEndOfLine();
       },
       [](ScreenModel& s) {
         // The cursor still stands at the start of row 12, because clearing to the end of a line
         // does not move it, so the expected bytes hold no move.
         s.SetBackground(0);
         s.ClearToEndOfLine();
       },
       "\x1b[40m\x1b[K"},
      {"two blanks go out as blanks, shorter than an erase", Exact,
       [](ScreenModel& s) { s.Write("AB CD"); },
       [](ScreenModel& s) {
         // The two blanks also carry the cursor to column 3, where an erase would need a move
         // after it.
         s.GoTo(1, 1);
         s.Write("  ");
       },
       "\r  "},
      {"the colour changes once for two words in one colour", Exact, [](ScreenModel&) {},
       [](ScreenModel& s) {
         // ONE ends with the cursor at 8,5. One row down and three columns back is four bytes,
         // where the absolute move to 5,6 would take six.
         s.SetTextColor(14);
         s.GoTo(5, 5);
         s.Write("ONE");
         s.GoTo(5, 6);
         s.Write("TWO");
       },
       "\x1b[5;5H\x1b[93mONE\v\b\b\bTWO"},
      {"a blank in another text colour is no change", Exact,
       [](ScreenModel& s) { s.Write("A  B"); },
       [](ScreenModel& s) {
         // The text colour of a blank cannot be seen. What remains is the cursor, which goes from
         // column 5 to column 4.
         s.GoTo(2, 1);
         s.SetTextColor(12);
         s.Write("  ");
         s.SetTextColor(7);
       },
       "\b"},
      {"an unchanged cell between two changed ones is written again, shorter than a move", Exact,
       [](ScreenModel& s) { s.Write("ABCDEF"); },
       [](ScreenModel& s) {
         // The B between the two new letters costs one byte, a move past it three.
         s.GoTo(1, 1);
         s.Write("XBY");
       },
       "\rXBY"},
      {"unchanged cells that cost as much to write again are skipped", Exact,
       [](ScreenModel& s) { s.Write("ABCDEFGH"); },
       [](ScreenModel& s) {
         // Writing B, C, D and E again takes four bytes, and so does ESC [4C; a tie goes to the
         // move.
         s.GoTo(1, 1);
         s.Write("XBCDEY");
       },
       "\rX\x1b[4CY"},
      {"an unchanged cell in other colours is skipped", Exact,
       [](ScreenModel& s) {
         s.Write("A");
         s.SetTextColor(12);
         s.Write("B");
       },
       [](ScreenModel& s) {
         // The first drawing ended in colour 12, so 37 has to be selected before X. Writing B
         // again would need colour 12 and then 37 once more, far longer than the three bytes of
         // the move.
         s.GoTo(1, 1);
         s.SetTextColor(7);
         s.Write("X");
         s.GoTo(3, 1);
         s.Write("Y");
       },
       "\r\x1b[37mX\x1b[CY"},
      {"an unchanged box line is skipped where it takes several bytes", Xterm,
       [](ScreenModel& s) { s.Write("A\xC4"); },
       [](ScreenModel& s) {
         // The line glyph is three bytes in UTF-8, as long as the move past it, and again the move
         // is taken.
         s.GoTo(1, 1);
         s.Write("X");
         s.GoTo(3, 1);
         s.Write("Y");
       },
       "\rX\x1b[CY"},
      {"box lines come from the line-drawing set, repeated, and text after them in ASCII", XtermLines,
       [](ScreenModel&) {},
       [](ScreenModel& s) {
         // In the line-drawing set l, q and k are the corner, the line and the other corner. The q
         // goes out once with 39 repeats to make 40. ESC ( B must come before the real letters q
         // and x, which would otherwise appear as lines.
         s.GoTo(5, 5);
         s.Write("\xDA" + std::string(40, '\xC4') + "\xBFqx");
       },
       "\x1b[5;5H\x1b(0lq\x1b[39bk\x1b(Bqx"},
      {"a drawing that ends on a box line returns to ASCII", XtermLines, [](ScreenModel&) {},
       [](ScreenModel& s) {
         // The switch back to ASCII comes at the very end, after the cursor move, so that whatever
         // is written next is not shown as lines.
         s.GoTo(5, 5);
         s.Write("\xB3\xB3");
         s.GoTo(1, 1);
       },
       "\x1b[5;5H\x1b(0xx\x1b[H\x1b(B"},
      {"a line of one glyph goes out once and repeated", Xterm, [](ScreenModel&) {},
       [](ScreenModel& s) {
         s.SetTextColor(2);
         s.GoTo(5, 5);
         s.Write(std::string(40, '='));
       },
       "\x1b[5;5H\x1b[32m=\x1b[39b"},
      // tmux and mosh, with TERM of an xterm, repeat no glyph of several bytes.
      {"a line of a box-drawing glyph goes out whole", Xterm, [](ScreenModel&) {},
       [](ScreenModel& s) {
         s.GoTo(5, 5);
         s.Write(std::string(40, '\xC4'));
       },
       "\x1b[5;5H" + Repeated("\xE2\x94\x80", 40)},
      {"a terminal that does not repeat gets every glyph", Exact, [](ScreenModel&) {},
       [](ScreenModel& s) { s.Write("==="); },
       "==="},
      {"past column 80 the cursor moves to an absolute column", Exact, [](ScreenModel&) {},
       [](ScreenModel& s) {
         // The glyph in column 80 leaves the cursor waiting at the edge, so the way back names
         // column 70 instead of counting columns from there.
         s.GoTo(80, 3);
         s.Write("Z");
         s.GoTo(70, 3);
       },
       "\x1b[3;80HZ\x1b[70G"},
      // The editor's status figures after a typed key or a cursor move: the
      // cursor goes to its place first, the figures behind a saved cursor.
      {"a typed character goes out where the cursor is, the figure behind a saved cursor", Xterm,
       [](ScreenModel& s) {
         s.GoTo(78, 1);
         s.Write(" 1");
         s.GoTo(2, 3);
       },
       [](ScreenModel& s) {
         // A is written where the cursor already is. ESC 7 saves the place after it, the figure is
         // written at row 1, which ESC [;79H leaves out as the default, and ESC 8 returns to 3,3.
         // The expected string is split after \x1b because the digit 7 would otherwise be read as
         // part of the hexadecimal escape.
         s.GoTo(2, 3);
         s.Write("A");
         s.GoTo(79, 1);
         s.Write("2");
         s.GoTo(3, 3);
       },
       "A\x1b" "7\x1b[;79H2\x1b" "8"},
      {"a move right rewrites the character it passes, then the figure", Xterm,
       [](ScreenModel& s) {
         s.GoTo(2, 3);
         s.Write("xyz");
         s.GoTo(78, 1);
         s.Write(" 1");
         s.GoTo(2, 3);
       },
       [](ScreenModel& s) {
         // Writing the unchanged x again moves the cursor from column 2 to 3 with one byte instead
         // of three.
         s.GoTo(79, 1);
         s.Write("2");
         s.GoTo(3, 3);
       },
       "x\x1b" "7\x1b[;79H2\x1b" "8"},
      {"without a saved cursor the figure goes first and the cursor back", ForgetsCursor,
       [](ScreenModel& s) {
         s.GoTo(78, 1);
         s.Write(" 1");
         s.GoTo(2, 3);
       },
       [](ScreenModel& s) {
         // After the figure the cursor is in column 80 of row 1. A return and two rows down lead
         // to 1,3, the blank there is written again to reach column 2, and A leaves the cursor at
         // 3,3.
         s.GoTo(2, 3);
         s.Write("A");
         s.GoTo(79, 1);
         s.Write("2");
         s.GoTo(3, 3);
       },
       "\x1b[;79H2\r\v\v A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenModel model;
    ShownScreen before;
    VtermScreen vterm;
    c.first(model);
    // The first drawing starts from an empty record and so paints everything; its bytes are not
    // compared, but its record is what the second one builds on.
    Drawing first = DrawScreen(before, model, c.traits);
    vterm.Feed(Sent(first.bytes, c.traits));
    c.second(model);
    Drawing second = DrawScreen(first.shown, model, c.traits);
    vterm.Feed(Sent(second.bytes, c.traits));
    EXPECT_EQ(second.bytes, c.expected);
    // Matching bytes alone would not show that they have the right effect, so the terminal is
    // compared as well.
    ExpectShows(vterm, model, c.traits);
  }
}

// After a clear the whole screen goes out colour by colour: a frame, text on
// blue inside it and notes in two colours beside it select few colours, where
// row by row each framed row would select three or four; the frame's long
// lines go out whole, as terminals repeat no glyph of several bytes.
TEST_F(DrawScreenTest, AWholeScreenGoesOutColourByColour) {
  auto framedText = [](ScreenModel& s) {
    s.SetTextColor(2);
    s.Write("\xDA" + std::string(68, '\xC4') + "\xBF");
    for (int row = 2; row <= 21; ++row) {
      s.GoTo(1, row);
      s.Write('\xB3');
      s.SetBackground(1);
      s.SetTextColor(7);
      // Every third row inside the frame is blank blue, so the drawing has to handle both text and
      // empty stretches of the same colours.
      s.Write(row % 3 ? "THE TEXT OF THE MESSAGE ON ROW " + std::to_string(row) + std::string(36, ' ')
                      : std::string(68, ' '));
      s.SetBackground(0);
      s.SetTextColor(2);
      s.Write('\xB3');
    }
    s.GoTo(1, 22);
    s.Write("\xC0" + std::string(68, '\xC4') + "\xD9");
    // The notes stand beside rows 3, 7, 11, 15 and 19 and add colours 12 and 3 to the green frame
    // and the grey text on blue.
    for (int row = 3; row <= 21; row += 4) {
      s.GoTo(71, row);
      s.SetTextColor(12);
      s.Write("<F1>");
      s.SetTextColor(3);
      s.Write(" Help");
    }
    s.GoTo(2, 2);
  };
  for (const TerminalTraits& traits : {Xterm, Exact, XtermLines}) {
    SCOPED_TRACE(::testing::Message() << "repeating " << traits.repeats << ", line set " << traits.lineDrawing);
    ScreenModel model;
    VtermScreen vterm;
    framedText(model);
    const std::string bytes = DrawScreen({}, model, traits).bytes;
    vterm.Feed(Sent(bytes, traits));
    ExpectShows(vterm, model, traits);
    std::size_t selections = 0;
    for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
      // Past the digits and semicolons stands the letter that says what the sequence does; an m
      // selects colours, and other letters are not counted.
      const std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
      if (end != std::string::npos && bytes[end] == 'm') ++selections;
    }
    // The picture uses four combinations of text colour and background, so seven selections leave
    // little room for going back to one of them.
    EXPECT_LE(selections, 7u);
    // A side of the frame is 68 glyphs, one written and 67 repeated. That happens with the
    // line-drawing set alone, where the line is the single byte q.
    EXPECT_EQ(bytes.find("\x1b[67b") != std::string::npos, traits.lineDrawing);
  }
}

// A column of long lines beside their keys, as on a help screen: each line
// begins from where the cursor was saved at the start of the one above,
// ESC 8 and a line feed, instead of a move back along the row.
TEST(DrawScreen, TheLinesOfAColumnBeginFromTheSavedCursor) {
  ScreenModel model;
  for (int row = 3; row <= 12; ++row) {
    model.GoTo(2, row);
    model.SetTextColor(12);
    model.Write("<F" + std::to_string(row) + ">");
    model.GoTo(20, row);
    model.SetTextColor(3);
    // The lines grow by one character per row, so the way back to column 20 differs from row to
    // row, while the saved cursor serves for each at the same cost.
    model.Write("What the key does, " + std::string(static_cast<std::size_t>(row), '-'));
  }
  for (const TerminalTraits& traits : {Xterm, Exact, ForgetsCursor}) {
    SCOPED_TRACE(::testing::Message() << "saves the cursor " << traits.savesCursor);
    VtermScreen vterm;
    const std::string bytes = DrawScreen({}, model, traits).bytes;
    vterm.Feed(Sent(bytes, traits));
    ExpectShows(vterm, model, traits);
    // ESC 8 and \v are three bytes. Going back over the 22 characters of the first line and one
    // row down would take six. The \v keeps the column, which a line feed does not where the
    // driver adds a return.
    EXPECT_EQ(bytes.find("\x1b" "8\v") != std::string::npos, traits.savesCursor) << bytes;
  }
}

// On a terminal larger than the screen, the cells outside the program's
// 80 x 25 keep the terminal's own colours whatever is drawn and erased.
TEST_F(DrawScreenTest, ALargerTerminalKeepsItsColoursOutsideTheScreen) {
  const TerminalTraits wide{true, false, 100, 30};
  VtermScreen large(100, 30);
  ScreenModel model;
  model.SetBackground(1);
  model.Clear();
  Drawing drawing = DrawScreen({}, model, wide);
  large.Feed(drawing.bytes);
  model.SetBackground(0);
  model.GoTo(20, 4);
  // An erase to the end of the line would run on to column 100 here, so the drawing has to stop at
  // column 80 by other means.
  model.ClearToEndOfLine();
  drawing = DrawScreen(drawing.shown, model, wide);
  large.Feed(drawing.bytes);
  for (int row = 1; row <= 30; ++row) {
    // Rows 26 to 30 are checked from column 1, the rows of the screen from column 81. A background
    // of -1 stands for the terminal's own colour.
    for (int column = row > ScreenRows ? 1 : ScreenColumns + 1; column <= 100; ++column) {
      ASSERT_EQ(large.At(column, row).background, -1) << "column " << column << ", row " << row;
    }
  }
  EXPECT_EQ(large.At(80, 4).background, 0);
  EXPECT_EQ(large.At(80, 5).background, 1);
}

TEST_F(DrawScreenTest, WithoutUtf8TheGlyphsHaveAsciiStandIns) {
  screen.Write("\xC9\xCD\x1A\xDA\x82");
  std::string bytes = Draw(AsciiTerminal);
  // The double and single corners both become a plus sign, the double line an equals sign, the
  // arrow a greater-than sign and the accented letter a plain e.
  EXPECT_NE(bytes.find("+=>+e"), std::string::npos);
  // Without the cast, a char that is signed would be negative for bytes from 0x80 up and would
  // pass the comparison.
  for (char c : bytes) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

// Random edits drawn one after the other must always leave the terminal
// showing exactly the screen model, on every kind of terminal, also when a
// resize leaves the terminal's content unknown.
TEST(DrawScreen, SuccessiveDrawingsKeepTheTerminalEqualToTheScreen) {
  for (const TerminalTraits& traits : {Exact, Utf8Terminal, LinuxExact, LinuxConsole, Xterm, XtermLines}) {
    SCOPED_TRACE(::testing::Message() << "columns " << traits.columns << ", bold " << traits.boldForBright
                                      << ", line set " << traits.lineDrawing);
    // The fixed seed makes a failing round come back on the next run, so its number in the message
    // can be used to find it.
    std::mt19937 random(173);
    ScreenModel screen;
    ShownScreen shown;
    VtermScreen terminal;
    auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    for (int round = 0; round < 400; ++round) {
      const int edits = pick(6);
      for (int e = 0; e < edits; ++e) {
        screen.GoTo(1 + pick(ScreenColumns), 1 + pick(ScreenRows));
        // Values up to 255 include the blinking bit, 128.
        screen.SetTextColor(pick(256));
        // Three times in four the background is plainly black, and the rest pick from all eight,
        // so coloured areas are mixed with large black ones.
        screen.SetBackground(pick(4) == 0 ? pick(8) : 0);
        switch (pick(6)) {
          case 0: screen.ClearToEndOfLine(); break;
          case 5: screen.Write(std::string(static_cast<std::size_t>(1 + pick(8)), "\xC4\xB3\xDA\xD9"[pick(4)])); break;
          case 1: screen.Write(std::string(static_cast<std::size_t>(1 + pick(30)), ' ')); break;
          case 2: screen.Write(std::string(static_cast<std::size_t>(1 + pick(8)), static_cast<char>(32 + pick(224)))); break;
          // Characters run from 32 to 255, so no control byte moves the cursor or rings the bell.
          // Cases 3 and 4 both end here. Writing near the end of row 25 can still scroll the
          // screen.
          default: screen.Write(static_cast<char>(32 + pick(224)));
        }
      }
      if (pick(50) == 0) screen.Clear();
      if (pick(60) == 0) {
        // Both steps belong together: the terminal gets foreign content, and the record is marked
        // as no longer true, which makes the next drawing start over.
        shown.painted = false;
        terminal.Feed("\x1b[0;46m\x1b[2J\x1b[3;3Hwhatever a resize left");
      }
      Drawing drawing = DrawScreen(shown, screen, traits);
      shown = drawing.shown;
      terminal.Feed(Sent(drawing.bytes, traits));
      ASSERT_NO_FATAL_FAILURE(ExpectShows(terminal, screen, traits)) << "round " << round;
      // What follows a drawing, a message's text or the shell's prompt, comes out in ASCII.
      const std::size_t lineSet = drawing.bytes.rfind("\x1b(0");
      // If lines were drawn from the line-drawing set, the last switch to ASCII has to come after
      // the last switch to that set.
      ASSERT_TRUE(lineSet == std::string::npos || drawing.bytes.rfind("\x1b(B") > lineSet) << "round " << round;
    }
  }
}

TEST(LastRowWritten, LowerOfCursorAndLastVisibleRow) {
  const struct {
    const char* name;
    int textRow;
    int cursorRow;
    int background;
    int expected;
  } cases[] = {
      {"text below the cursor", 12, 3, 0, 12},
      {"cursor below the text", 12, 20, 0, 20},
      {"a blue field counts", 18, 3, 1, 18},
      {"black blanks do not", 18, 3, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenModel screen;
    screen.SetBackground(c.background);
    screen.GoTo(5, c.textRow);
    // The case at row 18 on black is the one that writes blanks. They cannot be seen, so the
    // expected row is that of the cursor, 3.
    screen.Write(c.background || c.textRow == 12 ? "Formix completed." : "   ");
    screen.SetBackground(0);
    screen.GoTo(1, c.cursorRow);
    ShownScreen shown = DrawScreen({}, screen, Utf8Terminal).shown;
    EXPECT_EQ(LastRowWritten(shown), c.expected);
  }
}

// On 24 rows the screen shows from row 2 where the cursor or the only text
// is on row 25; otherwise from row 1, as the editor with its empty row 25.
TEST(HiddenRowsAbove, TheRowsThatHoldTheCursorAndTheText) {
  // The expected value is how many rows at the top are left out, 0 or 1. With text on both row 1
  // and row 25 the cursor decides: at row 20 the first row is hidden, at row 5 it is not. From 25
  // terminal rows up nothing is hidden.
  const struct {
    bool textOnRow1, textOnRow25;
    int cursorRow, terminalRows, expected;
  } cases[] = {
      {true, false, 3, 24, 0},  {true, true, 25, 24, 1}, {false, true, 10, 24, 1}, {true, true, 1, 24, 0},
      {true, true, 20, 24, 1},  {true, true, 5, 24, 0},  {true, true, 25, 25, 0},  {false, true, 25, 30, 0},
  };
  for (const auto& c : cases) {
    ScreenModel screen;
    if (c.textOnRow1) screen.Write("Formix!");
    if (c.textOnRow25) {
      screen.GoTo(1, 25);
      screen.Write("Strike any key");
    }
    screen.GoTo(1, c.cursorRow);
    EXPECT_EQ(HiddenRowsAbove(screen, c.terminalRows), c.expected)
        << c.textOnRow1 << c.textOnRow25 << " cursor " << c.cursorRow << " rows " << c.terminalRows;
  }
}

// A terminal of 24 rows gets the rows shown and the sign, and nothing on a 25th.
TEST(DrawScreen, TwentyFourRowsShowTheScreenFromRowTwoWithASign) {
  ScreenModel screen;
  screen.Write("Title");
  screen.GoTo(1, 25);
  screen.Write("Strike any key");
  const TerminalTraits short24{true, false, ScreenColumns, ScreenRows - 1};
  VtermScreen terminal(ScreenColumns, ScreenRows - 1);
  terminal.Feed(Sent(DrawScreen({}, screen, short24).bytes, short24));
  // Glyphs outside ASCII become a question mark, which is what stands for the first glyph of the
  // sign in the search below.
  auto row = [&](int r) {
    std::string text;
    for (int c = 1; c <= ScreenColumns; ++c) {
      const char32_t glyph = terminal.At(c, r).character;
      text += glyph < 0x80 ? static_cast<char>(glyph) : '?';
    }
    return text;
  };
  // Row 25 of the screen lands on terminal row 24, and the cursor after its text moves up with it.
  EXPECT_TRUE(row(24).starts_with("Strike any key")) << row(24);
  EXPECT_NE(row(1).find("? more above: 25 rows show it"), std::string::npos) << row(1);
  EXPECT_EQ(terminal.CursorRow(), 24);
}

TEST(LeavingBytes, DefaultColoursVisibleCursorNoPasteMarksOnTheNextLine) {
  // The bytes go back to ASCII and the default colours, show the cursor, end the marking of pasted
  // text, and go to row 12. The final line break then puts what follows on the row below, so the
  // last text is not overwritten.
  EXPECT_EQ(LeavingBytes(12, Utf8Terminal), "\x1b(B\x1b[0m\x1b[?25h\x1b[?2004l\x1b[12H\r\n");
  // A VT100 shifts back to its first set and has no cursor to show.
  TerminalTraits vt100;
  // The byte that ends line drawing comes from the traits, so a terminal with another way to
  // switch sets gets its own, and the request to show the cursor is left out where it is not
  // understood.
  vt100.lineSetOff = "\x0f";
  vt100.showsCursor = false;
  EXPECT_EQ(LeavingBytes(3, vt100), "\x0f\x1b[0m\x1b[?2004l\x1b[3H\r\n");
}

}  // namespace
}  // namespace formix::platform
