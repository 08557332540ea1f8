#include "platform/terminal_output.h"

#include "platform/code_page.h"

namespace formix::platform {
namespace {

// DOS numbers its colours blue-green-red, the terminal red-green-blue.
constexpr int AnsiColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr Attribute Plain{7, false, 0};

std::size_t IndexOf(int column, int row) { return static_cast<std::size_t>((row - 1) * ScreenColumns + column - 1); }

bool IsBlank(std::uint8_t character) { return character == ' ' || character == 0; }

std::string Csi(int count, char final) {
  return count == 1 ? std::string{'\x1b', '[', final} : "\x1b[" + std::to_string(count) + final;
}

std::string AbsoluteMove(int column, int row) {
  if (column == 1) return row == 1 ? "\x1b[H" : "\x1b[" + std::to_string(row) + "H";
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

std::string Horizontal(int from, int to) {
  if (to > from) return Csi(to - from, 'C');
  if (to == from - 1) return "\b";
  if (to < from) return Csi(from - to, 'D');
  return "";
}

std::string Vertical(int from, int to) {
  if (to > from) return Csi(to - from, 'B');
  if (to < from) return Csi(from - to, 'A');
  return "";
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

// One drawing in progress: the bytes so far and what the terminal shows after them.
class Painter {
 public:
  Painter(const ShownScreen& before, const ScreenModel& screen, const TerminalTraits& traits)
      : screen_(screen), traits_(traits), shown_(before) {}

  void Clear() {
    // On a terminal of exactly 80 x 25 a clear in the screen's black leaves
    // every cell known; on any other it must keep the terminal's own colours
    // outside the program's cells, so each of those is painted after it.
    if (traits_.columns == ScreenColumns && traits_.rows == ScreenRows) {
      out_ = "\x1b[H" + GraphicsChange(std::nullopt, Plain, traits_) + "\x1b[2J";
      shown_.pen = Plain;
      shown_.cells.fill(ShownLook(Cell{' ', Plain}));
      known_ = true;
    } else {
      out_ = "\x1b[0m\x1b[H\x1b[2J";
      shown_.pen.reset();
      known_ = false;
    }
    shown_.cursorColumn = 1;
    shown_.cursorRow = 1;
  }

  void PaintChanges() {
    for (int row = 1; row <= ScreenRows; ++row) {
      for (int column = 1; column <= ScreenColumns;) {
        if (!Changed(column, row)) {
          ++column;
        } else if (IsBlank(screen_.At(column, row).character)) {
          column = EraseRun(column, row);
        } else {
          PutGlyph(column, row);
          ++column;
        }
      }
    }
    MoveTo(screen_.CursorColumn(), screen_.CursorRow());
    shown_.painted = true;
  }

  Drawing Result() { return {std::move(out_), shown_}; }

 private:
  bool Changed(int column, int row) const {
    return !known_ || shown_.cells[IndexOf(column, row)] != ShownLook(screen_.At(column, row));
  }

  void MoveTo(int column, int row) {
    out_ += CursorMove(shown_.cursorColumn, shown_.cursorRow, column, row);
    shown_.cursorColumn = column;
    shown_.cursorRow = row;
  }

  void Select(const Attribute& attribute) {
    out_ += GraphicsChange(shown_.pen, attribute, traits_);
    shown_.pen = attribute;
  }

  void Mark(int column, int row) { shown_.cells[IndexOf(column, row)] = ShownLook(screen_.At(column, row)); }

  void PutGlyph(int column, int row) {
    const Cell& cell = screen_.At(column, row);
    MoveTo(column, row);
    Select(cell.attribute);
    AppendGlyph(out_, cell.character, traits_);
    Mark(column, row);
    // Past column 80 the terminal may be wider or wrap late: only a return or
    // an absolute move is sure of the next cell.
    shown_.cursorColumn = column < ScreenColumns ? column + 1 : 0;
  }

  // Where the cursor goes next after the cells before `column`, `row`: the
  // next changed cell, or the cursor's place when nothing else changes.
  std::pair<int, int> NextStop(int column, int row) const {
    for (; row <= ScreenRows; ++row, column = 1) {
      for (; column <= ScreenColumns; ++column) {
        if (Changed(column, row)) return {column, row};
      }
    }
    return {screen_.CursorColumn(), screen_.CursorRow()};
  }

  // Blanks from `column` on in one background, as blanks, an erase of
  // characters or an erase to the end of the line, whichever is shortest
  // with the move that follows. Returns the column after the run.
  int EraseRun(int column, int row) {
    const std::uint8_t background = screen_.At(column, row).attribute.background;
    int end = column;  // the last blank of the run
    while (end < ScreenColumns) {
      const Cell& next = screen_.At(end + 1, row);
      if (!IsBlank(next.character) || next.attribute.background != background) break;
      ++end;
    }
    int lastChanged = column;
    for (int c = column; c <= end; ++c) {
      if (Changed(c, row)) lastChanged = c;
    }
    // Blanks may go out as blanks only where every one of them changed.
    bool allChanged = true;
    for (int c = column; c <= lastChanged; ++c) allChanged = allChanged && Changed(c, row);
    const int count = lastChanged - column + 1;
    MoveTo(column, row);
    Attribute pen = shown_.pen.value_or(Plain);
    pen.background = background;
    Select(pen);

    const auto [nextColumn, nextRow] = NextStop(lastChanged + 1, row);
    const int afterBlanks = lastChanged < ScreenColumns ? lastChanged + 1 : 0;
    const std::size_t asBlanks = static_cast<std::size_t>(count) +
                                 CursorMove(afterBlanks, row, nextColumn, nextRow).size();
    const std::string erase = end == ScreenColumns && traits_.columns == ScreenColumns ? "\x1b[K" : Csi(count, 'X');
    const std::size_t asErase = erase.size() + CursorMove(column, row, nextColumn, nextRow).size();
    if (allChanged && asBlanks <= asErase) {
      out_.append(static_cast<std::size_t>(count), ' ');
      shown_.cursorColumn = afterBlanks;
    } else {
      out_ += erase;
      if (erase == "\x1b[K") lastChanged = ScreenColumns;
    }
    for (int c = column; c <= lastChanged; ++c) Mark(c, row);
    return lastChanged + 1;
  }

  const ScreenModel& screen_;
  const TerminalTraits& traits_;
  ShownScreen shown_;
  std::string out_;
  bool known_ = true;  // false: every cell must be painted, whatever `shown_` says
};

}  // namespace

Cell ShownLook(const Cell& cell) {
  if (IsBlank(cell.character)) return Cell{' ', Attribute{Plain.color, false, cell.attribute.background}};
  return cell;
}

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

std::string CursorMove(int fromColumn, int fromRow, int toColumn, int toRow) {
  if (fromColumn == toColumn && fromRow == toRow) return "";
  std::string best = AbsoluteMove(toColumn, toRow);
  auto consider = [&](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  if (fromColumn > 0) consider(Vertical(fromRow, toRow) + Horizontal(fromColumn, toColumn));
  std::string viaReturn(1, '\r');
  viaReturn += Vertical(fromRow, toRow);
  viaReturn += Horizontal(1, toColumn);
  consider(std::move(viaReturn));
  if (fromRow == toRow) consider("\x1b[" + std::to_string(toColumn) + "G");
  return best;
}

Drawing DrawScreen(const ShownScreen& before, const ScreenModel& screen, const TerminalTraits& traits) {
  Painter painter(before, screen, traits);
  if (!before.painted) painter.Clear();
  painter.PaintChanges();
  return painter.Result();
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

std::string LeavingBytes(int lastRow) { return "\x1b[0m\x1b[?25h" + AbsoluteMove(1, lastRow) + "\r\n"; }

}  // namespace formix::platform
