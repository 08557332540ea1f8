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
};

// What the terminal shows, as far as the program has drawn it.
struct ShownScreen {
  bool painted = false;  // false: unknown (at start, after a resize); the next drawing clears and paints all
  std::array<Cell, ScreenColumns * ScreenRows> cells{};
  std::optional<Attribute> pen;  // the colours last selected; none after a clear
  int cursorColumn = 1;
  int cursorRow = 1;
};

struct Drawing {
  std::string bytes;
  ShownScreen shown;  // what the terminal shows after the bytes
};

Drawing DrawScreen(const ShownScreen& before, const ScreenModel& screen, const TerminalTraits& traits);

// The graphic rendition sequence that changes the colours from `from` (none:
// unknown) to `to`; empty when nothing changes.
std::string GraphicsChange(const std::optional<Attribute>& from, const Attribute& to, const TerminalTraits& traits);

// The lower of the cursor row and the last row with something visible on it.
int LastRowWritten(const ShownScreen& shown);

// Back to the shell's look: default colours, cursor visible, on the line
// below row `lastRow`, so that the last screen stays readable above the prompt.
std::string LeavingBytes(int lastRow);

}  // namespace formix::platform
