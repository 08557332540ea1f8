// The bytes that show the screen model on a terminal: only the cells that
// changed since the last drawing, then the cursor. Pure functions, so that
// the drawing can be tested byte by byte.
#pragma once

#include <array>
#include <optional>
#include <string>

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
  // The terminal draws the single box lines from the VT100 line-drawing set
  // (ESC ( 0), one byte each, in UTF-8 as well: xterm and its kin do, the
  // Linux console and screen do not.
  bool lineDrawing = false;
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

Drawing DrawScreen(const ShownScreen& before, const ScreenModel& screen, const TerminalTraits& traits);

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
std::string CursorMove(int fromColumn, int fromRow, int toColumn, int toRow, bool newlineReturns = false);
// Its size as the terminal receives it, without making it.
std::size_t CursorMoveSize(int fromColumn, int fromRow, int toColumn, int toRow, bool newlineReturns = false);

// The lower of the cursor row and the last row with something visible on it.
int LastRowWritten(const ShownScreen& shown);

// Back to the shell's look: default colours, the ASCII character set, cursor
// visible, on the line below row `lastRow`, so that the last screen stays
// readable above the prompt.
std::string LeavingBytes(int lastRow);

}  // namespace formix::platform
