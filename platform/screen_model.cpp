/*
 * Keeps the text screen as one flat array of cells and applies console output to it. Write acts on
 * four control bytes and passes the rest to Put, which stores a cell and advances the cursor;
 * wrapping and line ends meet in LineFeed, which scrolls only on the last row. Between calls the
 * cursor is inside the grid, and CellAt relies on that, since it checks nothing.
 */
#include "platform/screen_model.h"

#include <algorithm>

namespace formix::platform {

// The members have their initial values by now, so the blanks get colour 7 on background 0.
ScreenModel::ScreenModel() { Clear(); }

namespace {

// The control characters the console acts on instead of showing.
constexpr std::uint8_t BellCode = 7, BackspaceCode = 8, LineFeedCode = 10, CarriageReturnCode = 13;

std::size_t IndexOf(int column, int row) { return static_cast<std::size_t>((row - 1) * ScreenColumns + (column - 1)); }

}  // namespace

Cell& ScreenModel::CellAt(int column, int row) { return cells_[IndexOf(column, row)]; }

const Cell& ScreenModel::At(int column, int row) const {
  return cells_[IndexOf(std::clamp(column, 1, ScreenColumns), std::clamp(row, 1, ScreenRows))];
}

// A cleared cell: a blank in the current colours, never blinking.
Cell ScreenModel::BlankCell() const { return Cell{' ', Attribute{current_.color, false, current_.background}}; }

std::string ScreenModel::RowText(int row, int column, int length) const {
  std::string out;
  for (int c = column; c < column + length && c <= ScreenColumns; ++c) {
    out.push_back(static_cast<char>(At(c, row).character));
  }
  return out;
}

void ScreenModel::ScrollUp() {
  // The ranges overlap; moving forwards is right because the destination starts before the source.
  std::move(cells_.begin() + ScreenColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - ScreenColumns, cells_.end(), BlankCell());
}

void ScreenModel::Put(std::uint8_t character) {
  CellAt(cursorColumn_, cursorRow_) = Cell{character, current_};
  // The wrap comes at once, not with the next glyph: one put at column 80 of row 25 scrolls the
  // screen and ends up in row 24.
  if (++cursorColumn_ > ScreenColumns) {
    cursorColumn_ = 1;
    LineFeed();
  }
}

void ScreenModel::Write(char c) {
  switch (static_cast<std::uint8_t>(c)) {
    case BellCode: ++bells_; break;
    case BackspaceCode: Backspace(); break;
    case LineFeedCode: LineFeed(); break;
    case CarriageReturnCode: CarriageReturn(); break;
    default: Put(static_cast<std::uint8_t>(c));
  }
}

void ScreenModel::Write(std::string_view text) {
  for (char c : text) Write(c);
}

void ScreenModel::EndLine() {
  CarriageReturn();
  LineFeed();
}

void ScreenModel::CarriageReturn() { cursorColumn_ = 1; }

void ScreenModel::LineFeed() {
  if (cursorRow_ < ScreenRows) {
    ++cursorRow_;
  } else {
    ScrollUp();
  }
}

void ScreenModel::Backspace() {
  if (cursorColumn_ > 1) --cursorColumn_;
}

void ScreenModel::Clear() {
  cells_.fill(BlankCell());
  cursorColumn_ = 1;
  cursorRow_ = 1;
}

void ScreenModel::ClearToEndOfLine() {
  for (int c = cursorColumn_; c <= ScreenColumns; ++c) CellAt(c, cursorRow_) = BlankCell();
}

void ScreenModel::GoTo(int column, int row) {
  if (column < 1 || column > ScreenColumns || row < 1 || row > ScreenRows) return;
  cursorColumn_ = column;
  cursorRow_ = row;
}

// 132 is 128 + 4: colour 4, blinking. Bits 16 to 64 are dropped.
void ScreenModel::SetTextColor(int color) {
  current_.blink = (color & 128) != 0;
  current_.color = static_cast<std::uint8_t>(color & 15);
}

void ScreenModel::SetBackground(int background) {
  current_.background = static_cast<std::uint8_t>(background & 7);
}

}  // namespace formix::platform
