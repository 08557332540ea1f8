// The 80 x 25 colour text screen as the program sees it: a grid of code page
// 437 characters with DOS attributes, a cursor and the current colours.
// Everything the program shows is written here; a renderer copies the grid to
// a real terminal, and tests read it cell by cell.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace formix::platform {

inline constexpr int ScreenColumns = 80;
inline constexpr int ScreenRows = 25;

// One byte, as on the DOS console: a screen and each copy of it the drawing
// keeps take 4 KB rather than 8.
struct Attribute {
  std::uint8_t color : 4 = 7;       // text colour 0..15
  bool blink : 1 = false;
  std::uint8_t background : 3 = 0;  // 0..7
  friend bool operator==(const Attribute&, const Attribute&) = default;
};

struct Cell {
  std::uint8_t character = ' ';
  Attribute attribute;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class ScreenModel {
 public:
  ScreenModel();

  // Writes at the cursor in the current colours, wrapping after column 80 and
  // scrolling past row 25. Bytes 7 (bell), 8 (backspace), 10 (line feed) and
  // 13 (carriage return) act as on the DOS console; every other byte is a glyph.
  void Write(char c);
  void Write(std::string_view text);
  // Writes the glyph of any byte, control bytes included (echo of typed keys).
  void WriteGlyph(char c) { Put(static_cast<std::uint8_t>(c)); }
  void EndLine();         // carriage return and line feed
  void CarriageReturn();  // back to column 1 of the same row
  void LineFeed();        // down one row, scrolling at row 25
  void Backspace();       // one column left, stopping at column 1
  void Clear();           // whole screen in the current background, cursor to 1,1
  void ClearToEndOfLine();
  void GoTo(int column, int row);  // 1-based; values outside the screen are ignored
  // DOS colour number 0..15, plus 128 for blinking.
  void SetTextColor(int color);
  void SetBackground(int background);  // 0..7

  const Cell& At(int column, int row) const;  // 1-based
  // Every cell, row by row from the top left.
  const std::array<Cell, ScreenColumns * ScreenRows>& Cells() const { return cells_; }
  // The characters of a row from `column` on, `length` cells (default: to the end).
  std::string RowText(int row, int column = 1, int length = ScreenColumns) const;
  int CursorColumn() const { return cursorColumn_; }
  int CursorRow() const { return cursorRow_; }
  Attribute Current() const { return current_; }
  // Incremented by every bell byte written here. The console rings bells
  // itself and never passes them on, so this counts only direct writes.
  int BellCount() const { return bells_; }

 private:
  void Put(std::uint8_t character);
  void ScrollUp();
  Cell& CellAt(int column, int row);
  Cell BlankCell() const;

  std::array<Cell, ScreenColumns * ScreenRows> cells_;
  int cursorColumn_ = 1;
  int cursorRow_ = 1;
  Attribute current_;
  int bells_ = 0;
};

}  // namespace formix::platform
