#include "platform/terminal_output.h"

#include "platform/code_page.h"

namespace formix::platform {
namespace {

// DOS numbers its colours blue-green-red, the terminal red-green-blue.
constexpr int AnsiColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::size_t IndexOf(int column, int row) { return static_cast<std::size_t>((row - 1) * ScreenColumns + column - 1); }

std::string MoveTo(int column, int row) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

int TextColorCode(int color, const TerminalTraits& traits) {
  if (color >= 8 && !traits.boldForBright) return 90 + AnsiColor[color - 8];
  return 30 + AnsiColor[color & 7];
}

void AppendGlyph(std::string& out, std::uint8_t character, const TerminalTraits& traits) {
  if (traits.utf8) {
    AppendUtf8(out, Cp437ToUnicode(character));
  } else {
    out += Cp437ToAscii(character);
  }
}

bool IsVisible(const Cell& cell) {
  bool blank = cell.character == ' ' || cell.character == 0 || cell.character == 255;
  return !blank || cell.attribute.background != 0;
}

}  // namespace

std::string GraphicsChange(const std::optional<Attribute>& from, const Attribute& to, const TerminalTraits& traits) {
  std::string parameters;
  auto add = [&](int code) {
    if (!parameters.empty()) parameters += ';';
    parameters += std::to_string(code);
  };
  bool bold = traits.boldForBright && to.color >= 8;
  int text = TextColorCode(to.color, traits);
  int background = 40 + AnsiColor[to.background & 7];
  if (!from) {
    add(0);
    if (bold) add(1);
    if (to.blink) add(5);
    add(text);
    add(background);
  } else {
    if (bold != (traits.boldForBright && from->color >= 8)) add(bold ? 1 : 22);
    if (to.blink != from->blink) add(to.blink ? 5 : 25);
    if (text != TextColorCode(from->color, traits)) add(text);
    if (background != 40 + AnsiColor[from->background & 7]) add(background);
  }
  return parameters.empty() ? "" : "\x1b[" + parameters + "m";
}

Drawing DrawScreen(const ShownScreen& before, const ScreenModel& screen, const TerminalTraits& traits) {
  Drawing drawing{{}, before};
  std::string& out = drawing.bytes;
  ShownScreen& shown = drawing.shown;
  if (!before.painted) {
    out = "\x1b[0m\x1b[H\x1b[2J";
    shown.pen.reset();
    shown.cursorColumn = 1;
    shown.cursorRow = 1;
  }
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      Cell& old = shown.cells[IndexOf(column, row)];
      if (before.painted && old == cell) continue;
      if (shown.cursorRow != row || shown.cursorColumn != column) out += MoveTo(column, row);
      out += GraphicsChange(shown.pen, cell.attribute, traits);
      shown.pen = cell.attribute;
      AppendGlyph(out, cell.character, traits);
      old = cell;
      // Past column 80 the terminal may be wider or wrap late: the next cell always moves explicitly.
      shown.cursorColumn = column + 1;
      shown.cursorRow = row;
    }
  }
  if (shown.cursorRow != screen.CursorRow() || shown.cursorColumn != screen.CursorColumn()) {
    out += MoveTo(screen.CursorColumn(), screen.CursorRow());
    shown.cursorColumn = screen.CursorColumn();
    shown.cursorRow = screen.CursorRow();
  }
  shown.painted = true;
  return drawing;
}

int LastRowWritten(const ShownScreen& shown) {
  int last = shown.cursorRow;
  for (int row = ScreenRows; row > last; --row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      if (IsVisible(shown.cells[IndexOf(column, row)])) return row;
    }
  }
  return last;
}

std::string LeavingBytes(int lastRow) { return "\x1b[0m\x1b[?25h" + MoveTo(1, lastRow) + "\r\n"; }

}  // namespace formix::platform
