#include "platform/terminal_output.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/code_page.h"

namespace formix::platform {
namespace {

const TerminalTraits Utf8Terminal{true, false};
const TerminalTraits LinuxConsole{true, true};
const TerminalTraits AsciiTerminal{false, false};

TEST(GraphicsChange, DosColoursAsTerminalColours) {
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
    SCOPED_TRACE(c.expected + 1);
    EXPECT_EQ(GraphicsChange(std::nullopt, c.to, c.traits), c.expected);
  }
}

TEST(GraphicsChange, SendsOnlyWhatChanged) {
  const Attribute normal{3, false, 0};
  EXPECT_EQ(GraphicsChange(normal, normal, Utf8Terminal), "");
  EXPECT_EQ(GraphicsChange(normal, {7, false, 1}, Utf8Terminal), "\x1b[37;44m");
  EXPECT_EQ(GraphicsChange(Attribute{13, true, 0}, {13, false, 0}, Utf8Terminal), "\x1b[25m");
  EXPECT_EQ(GraphicsChange(Attribute{14, false, 0}, {6, false, 0}, LinuxConsole), "\x1b[22m");
  EXPECT_EQ(GraphicsChange(Attribute{6, false, 0}, {14, true, 0}, LinuxConsole), "\x1b[1;5m");
}

// A minimal terminal that understands what the drawing sends, to check that
// applying the bytes yields the screen model.
class Terminal {
 public:
  void Apply(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      if (bytes[i] == '\x1b') {
        ASSERT_EQ(bytes[i + 1], '[');
        std::size_t end = bytes.find_first_of("mHJ", i + 2);
        ASSERT_NE(end, std::string::npos);
        Control(bytes.substr(i + 2, end - i - 2), bytes[end]);
        i = end + 1;
        continue;
      }
      auto lead = static_cast<unsigned char>(bytes[i]);
      std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
      char32_t code = length == 1 ? lead : lead & (length == 2 ? 0x1F : 0x0F);
      for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (bytes[i + k] & 0x3F);
      i += length;
      ASSERT_LE(column, ScreenColumns);
      int byte = code == U' ' ? ' ' : UnicodeToCp437(code);
      ASSERT_GE(byte, 0);
      cells[Index(column, row)] = Cell{static_cast<std::uint8_t>(byte), pen};
      ++column;
    }
  }
  std::array<Cell, ScreenColumns * ScreenRows> cells{};
  int column = 1, row = 1;

 private:
  static std::size_t Index(int c, int r) { return static_cast<std::size_t>((r - 1) * ScreenColumns + c - 1); }
  void Control(const std::string& parameters, char final) {
    std::vector<int> numbers;
    for (std::size_t at = 0; at <= parameters.size();) {
      std::size_t semicolon = std::min(parameters.find(';', at), parameters.size());
      numbers.push_back(semicolon > at ? std::stoi(parameters.substr(at, semicolon - at)) : 0);
      at = semicolon + 1;
    }
    if (final == 'H') {
      row = numbers.size() > 1 ? numbers[0] : 1;
      column = numbers.size() > 1 ? numbers[1] : 1;
    } else if (final == 'J') {
      cells.fill(Cell{'?', {}});  // what the clear leaves must all be painted over
    } else {
      constexpr int Dos[8] = {0, 4, 2, 6, 1, 5, 3, 7};
      for (int n : numbers) {
        if (n == 0) pen = {};
        if (n == 5) pen.blink = true;
        if (n == 25) pen.blink = false;
        if (n >= 30 && n <= 37) pen.color = static_cast<std::uint8_t>(Dos[n - 30]);
        if (n >= 90 && n <= 97) pen.color = static_cast<std::uint8_t>(Dos[n - 90] + 8);
        if (n >= 40 && n <= 47) pen.background = static_cast<std::uint8_t>(Dos[n - 40]);
      }
    }
  }
  Attribute pen;
};

void ExpectShows(const Terminal& terminal, const ScreenModel& screen) {
  for (int r = 1; r <= ScreenRows; ++r) {
    for (int c = 1; c <= ScreenColumns; ++c) {
      const Cell& shown = terminal.cells[static_cast<std::size_t>((r - 1) * ScreenColumns + c - 1)];
      const Cell& wanted = screen.At(c, r);
      ASSERT_EQ(shown.character, wanted.character == 0 ? ' ' : wanted.character) << c << "," << r;
      ASSERT_EQ(shown.attribute, wanted.attribute) << c << "," << r;
    }
  }
  EXPECT_EQ(terminal.column, screen.CursorColumn());
  EXPECT_EQ(terminal.row, screen.CursorRow());
}

class DrawScreenTest : public ::testing::Test {
 protected:
  // Draws `screen` and keeps what the terminal now shows.
  std::string Draw(const TerminalTraits& traits = Utf8Terminal) {
    Drawing drawing = DrawScreen(shown, screen, traits);
    shown = drawing.shown;
    return drawing.bytes;
  }
  ScreenModel screen;
  ShownScreen shown;
};

TEST_F(DrawScreenTest, FirstDrawingClearsAndPaintsEveryCell) {
  screen.SetTextColor(2);
  screen.Write("\xC9\xCD\xBB");
  screen.GoTo(9, 12);
  std::string bytes = Draw();
  EXPECT_EQ(bytes.rfind("\x1b[0m\x1b[H\x1b[2J\x1b[0;32;40m\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97", 0), 0u);
  EXPECT_NE(bytes.find("\x1b[25;1H"), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 7), "\x1b[12;9H");
  Terminal terminal;
  terminal.Apply(bytes);
  ExpectShows(terminal, screen);
}

TEST_F(DrawScreenTest, OneTypedCharacterSendsOnlyThatCell) {
  screen.Write("Waiting ");
  Draw();
  screen.GoTo(10, 5);
  screen.Write('x');
  EXPECT_EQ(Draw(), "\x1b[5;10Hx");

  screen.SetTextColor(7);
  screen.SetBackground(1);
  screen.Write('y');
  std::string bytes = Draw();
  EXPECT_EQ(bytes, "\x1b[44my");
  EXPECT_LT(bytes.size(), 40u);
}

TEST_F(DrawScreenTest, NothingChangedSendsNothingAndACursorMoveOnlyTheMove) {
  screen.Write("Main Menu");
  Draw();
  EXPECT_EQ(Draw(), "");
  screen.GoTo(20, 21);
  EXPECT_EQ(Draw(), "\x1b[21;20H");
}

TEST_F(DrawScreenTest, UnknownTerminalContentIsPaintedAgain) {
  screen.Write("Options:");
  Draw();
  shown.painted = false;  // as after a resize
  std::string bytes = Draw();
  EXPECT_EQ(bytes.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
  EXPECT_NE(bytes.find("Options:"), std::string::npos);
}

TEST_F(DrawScreenTest, WithoutUtf8TheGlyphsHaveAsciiStandIns) {
  screen.Write("\xC9\xCD\x1A\xDA\x82");
  std::string bytes = Draw(AsciiTerminal);
  EXPECT_NE(bytes.find("+=>+e"), std::string::npos);
  for (char c : bytes) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

// Random edits drawn one after the other must always leave the terminal
// showing exactly the screen model.
TEST_F(DrawScreenTest, SuccessiveDrawingsKeepTheTerminalEqualToTheScreen) {
  std::mt19937 random(173);
  Terminal terminal;
  for (int round = 0; round < 300; ++round) {
    int edits = static_cast<int>(random() % 6);
    for (int e = 0; e < edits; ++e) {
      screen.GoTo(1 + static_cast<int>(random() % ScreenColumns), 1 + static_cast<int>(random() % ScreenRows));
      screen.SetTextColor(static_cast<int>(random() % 256));
      screen.SetBackground(static_cast<int>(random() % 8));
      screen.Write(static_cast<char>(32 + random() % 224));
      if (random() % 10 == 0) screen.ClearToEndOfLine();
    }
    if (random() % 50 == 0) screen.Clear();
    terminal.Apply(Draw());
    ASSERT_NO_FATAL_FAILURE(ExpectShows(terminal, screen)) << "round " << round;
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
    screen.Write(c.background || c.textRow == 12 ? "Formix completed." : "   ");
    screen.SetBackground(0);
    screen.GoTo(1, c.cursorRow);
    ShownScreen shown = DrawScreen({}, screen, Utf8Terminal).shown;
    EXPECT_EQ(LastRowWritten(shown), c.expected);
  }
}

TEST(LeavingBytes, DefaultColoursVisibleCursorOnTheNextLine) {
  EXPECT_EQ(LeavingBytes(12), "\x1b[0m\x1b[?25h\x1b[12;1H\r\n");
}

}  // namespace
}  // namespace formix::platform
