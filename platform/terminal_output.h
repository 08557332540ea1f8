// The bytes that show the screen model on a terminal: only the cells that
// changed since the last drawing, then the cursor. Pure functions, so that
// the drawing can be tested byte by byte.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/screen_model.h"

namespace formix::platform {

struct TerminalTraits {
  bool utf8 = true;             // glyphs in UTF-8; otherwise ASCII stand-ins
  bool boldForBright = false;   // bright text colours as bold (the Linux console)
  // The terminal's size, 0 when unknown. Erasing to the end of a line, and
  // clearing in colour, reach past the program's 80 x 25 cells on a larger
  // terminal, so the drawing uses them only when the size is exactly that.
  int columns = 0;
  int rows = 0;
  // The terminal repeats the last glyph on CSI n b (REP), as xterm does; the
  // drawing asks it only of one-byte glyphs.
  bool repeats = false;
  // A line feed reaches the terminal as carriage return and line feed (the
  // terminal driver's output mapping), so one byte starts the next row.
  bool newlineReturns = false;
  // The terminal draws the single box lines from the VT100 line-drawing set,
  // one byte each, in the locale's character set: xterm and its kin do, the
  // Linux console, GNU screen and mosh do not in UTF-8.
  bool lineDrawing = false;
  // The rest come from the terminal's terminfo entry; the defaults are xterm's.
  // ECH, CSI n X (`ech`).
  bool erasesCharacters = true;
  // An erase fills in the background colour selected (`bce`); without it the
  // erased cells take the terminal's own colours, so colour is painted with blanks.
  bool erasesInColour = true;
  // CHA, CSI n G (`hpa`).
  bool columnMoves = true;
  // The ANSI colours (`colors` 8 or more, and NO_COLOR not set). Without
  // them the roles show by their renditions: a coloured background in
  // reverse video, a bright text colour in bold, blinking as blinking.
  bool colours = true;
  // SGR 22, 25 and 27 end bold, blinking and reverse video, as on every
  // terminal with the ANSI colours; without them the change starts from SGR 0.
  bool renditionOffCodes = true;
  // How the line-drawing set is entered and left (`smacs`, `rmacs`), what
  // prepares it (`enacs`), and the byte that stands for each box line in it
  // (`acsc`), in the order of the VT100 letters "lkmjqxtuwvn"; a blank where
  // the terminal has no such line.
  std::string lineSetOn = "\x1b(0";
  std::string lineSetOff = "\x1b(B";
  std::string lineSetUp{};
  std::string lineBytes = "lkmjqxtuwvn";
  // CSI ? 25 h shows the cursor (part of `cnorm`).
  bool showsCursor = true;
  // ESC 7 and ESC 8 (DECSC, DECRC: `sc`, `rc`) save the cursor with the pen
  // and the character set, and bring them back.
  bool savesCursor = true;
};

// What the terminal shows, as far as the program has drawn it.
struct ShownScreen {
  bool painted = false;  // false: unknown (at start, after a resize); the next drawing clears and paints all
  // Each cell as it looks: a blank keeps only its background (see ShownLook).
  std::array<Cell, ScreenColumns * ScreenRows> cells{};
  std::optional<Attribute> pen;  // the colours last selected; none after a clear
  // 0: somewhere past column 80 (after a glyph there), where only a return or
  // an absolute move is sure to land where it should.
  int cursorColumn = 1;
  int cursorRow = 1;
};

// How a cell looks on the terminal: a blank shows only its background, so
// blanks that differ in text colour or blinking look the same.
Cell ShownLook(const Cell& cell);

struct Drawing {
  std::string bytes;
  ShownScreen shown;  // what the terminal shows after the bytes
};

// On a terminal of `traits.rows` 24 the screen shows in 24 rows: the 25th
// is left out, or the first (see HiddenRowsAbove); where the row left out
// has text, the row next to it carries a sign that says so.
Drawing DrawScreen(const ShownScreen& before, const ScreenModel& screen, const TerminalTraits& traits);

// How many rows of the screen a terminal of `terminalRows` rows shows from
// below the top: 1 on a terminal of 24 rows where the cursor is on row 25,
// or row 25 has text and row 1 none (or the cursor is in the lower half);
// 0 otherwise, so that an editor with its empty row 25 shows rows 1 to 24.
int HiddenRowsAbove(const ScreenModel& screen, int terminalRows);

// The graphic rendition sequence that changes the colours from `from` (none:
// unknown) to `to`; empty when nothing changes.
std::string GraphicsChange(const std::optional<Attribute>& from, const Attribute& to, const TerminalTraits& traits);
// Its size, without making it.
std::size_t GraphicsChangeSize(const std::optional<Attribute>& from, const Attribute& to, const TerminalTraits& traits);

// The shortest bytes that move the cursor from `fromColumn` (0: past column
// 80), `fromRow` to `toColumn`, `toRow`: carriage return, line feed,
// backspace, vertical tab (a line feed that keeps the column, which the
// terminal driver passes as it is), cursor forward, back, up or down, an
// absolute column or an absolute move. Shortest as the terminal receives them: with
// `newlineReturns` a line feed costs the two bytes it becomes.
// `columnMoves`: the terminal takes CSI n G.
std::string CursorMove(int fromColumn, int fromRow, int toColumn, int toRow, bool newlineReturns = false,
                       bool columnMoves = true);
// Its size as the terminal receives it, without making it.
std::size_t CursorMoveSize(int fromColumn, int fromRow, int toColumn, int toRow, bool newlineReturns = false,
                           bool columnMoves = true);

// The lower of the cursor row and the last row with something visible on it.
int LastRowWritten(const ShownScreen& shown);

// Back to the shell's look: default colours, the ASCII character set, cursor
// visible, bracketed paste off, on the line below row `lastRow`, so that the
// last screen stays readable above the prompt.
std::string LeavingBytes(int lastRow, const TerminalTraits& traits);

// Bracketed paste: the terminal marks what is pasted, so that a paste is
// taken as one piece and not as typed keys. Terminals that lack it ignore
// the request, as they do every private mode they do not know.
inline constexpr std::string_view PasteMarksOn = "\x1b[?2004h";
inline constexpr std::string_view PasteMarksOff = "\x1b[?2004l";

}  // namespace formix::platform
