#include "platform/terminal_output.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/code_page.h"

namespace formix::platform {
namespace {

// DOS numbers its colours blue-green-red, the terminal red-green-blue.
constexpr int AnsiColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr Attribute Plain{7, false, 0};

std::size_t IndexOf(int column, int row) { return static_cast<std::size_t>((row - 1) * ScreenColumns + column - 1); }

bool IsBlank(std::uint8_t character) { return character == ' ' || character == 0; }

int Digits(int number) { return number >= 100 ? 3 : number >= 10 ? 2 : 1; }

// CSI with a count, the count left out when it is 1.
std::size_t CsiSize(int count) { return count == 1 ? 3 : 3 + static_cast<std::size_t>(Digits(count)); }

std::string Csi(int count, char final) {
  return count == 1 ? std::string{'\x1b', '[', final} : "\x1b[" + std::to_string(count) + final;
}

// A row or column of 1 is left out: it is the default of the sequence. The
// status line of the editor, on row 1, is written after nearly every key.
std::size_t AbsoluteMoveSize(int column, int row) {
  if (column == 1) return row == 1 ? 3 : 3 + static_cast<std::size_t>(Digits(row));
  return 4 + static_cast<std::size_t>((row == 1 ? 0 : Digits(row)) + Digits(column));
}

std::string AbsoluteMove(int column, int row) {
  if (column == 1) return row == 1 ? "\x1b[H" : "\x1b[" + std::to_string(row) + "H";
  return "\x1b[" + (row == 1 ? std::string() : std::to_string(row)) + ";" + std::to_string(column) + "H";
}

// Back by backspaces where they are shorter than a cursor back.
bool BackByBackspaces(int columns) { return static_cast<std::size_t>(columns) < CsiSize(columns); }

std::size_t HorizontalSize(int from, int to) {
  if (to > from) return CsiSize(to - from);
  if (to < from) return BackByBackspaces(from - to) ? static_cast<std::size_t>(from - to) : CsiSize(from - to);
  return 0;
}

std::string Horizontal(int from, int to) {
  if (to > from) return Csi(to - from, 'C');
  if (to < from) {
    return BackByBackspaces(from - to) ? std::string(static_cast<std::size_t>(from - to), '\b') : Csi(from - to, 'D');
  }
  return "";
}

// Down by vertical tabs where they are shorter than a cursor down. Going
// down, none starts on the last row, where it would scroll.
bool DownByTabs(int rows) { return static_cast<std::size_t>(rows) < CsiSize(rows); }

std::size_t VerticalSize(int from, int to) {
  if (to > from && DownByTabs(to - from)) return static_cast<std::size_t>(to - from);
  return from == to ? 0 : CsiSize(std::abs(to - from));
}

std::string Vertical(int from, int to) {
  if (to > from) {
    return DownByTabs(to - from) ? std::string(static_cast<std::size_t>(to - from), '\v') : Csi(to - from, 'B');
  }
  if (to < from) return Csi(from - to, 'A');
  return "";
}

// The forms of a cursor move, and the shortest one as the terminal receives it.
enum class MoveForm { None, Absolute, Relative, ViaReturn, ViaLineFeeds, ToColumn };

struct MoveChoice {
  MoveForm form = MoveForm::None;
  std::size_t size = 0;
};

MoveChoice ChooseMove(int fromColumn, int fromRow, int toColumn, int toRow, bool newlineReturns, bool columnMoves) {
  if (fromColumn == toColumn && fromRow == toRow) return {};
  MoveChoice best{MoveForm::Absolute, AbsoluteMoveSize(toColumn, toRow)};
  auto consider = [&](MoveForm form, std::size_t size) {
    if (size < best.size) best = {form, size};
  };
  if (fromColumn > 0) consider(MoveForm::Relative, VerticalSize(fromRow, toRow) + HorizontalSize(fromColumn, toColumn));
  // Down to the start of a row by line feeds, after a carriage return unless
  // the line feed brings its own. A line feed never starts on the last row,
  // where it would scroll.
  if (toRow > fromRow) {
    const auto feeds = static_cast<std::size_t>(toRow - fromRow);
    consider(MoveForm::ViaLineFeeds, (newlineReturns ? 2 * feeds : 1 + feeds) + HorizontalSize(1, toColumn));
  }
  consider(MoveForm::ViaReturn, 1 + VerticalSize(fromRow, toRow) + HorizontalSize(1, toColumn));
  if (fromRow == toRow && columnMoves) consider(MoveForm::ToColumn, 3 + static_cast<std::size_t>(Digits(toColumn)));
  return best;
}

int TextColorCode(int color, const TerminalTraits& traits) {
  if (color >= 8 && !traits.boldForBright) return 90 + AnsiColor[color - 8];
  return 30 + AnsiColor[color & 7];
}

void AppendGlyph(std::string& out, std::uint8_t character, const TerminalTraits& traits) {
  // ASCII, most of any screen, is its own glyph either way.
  if (character >= 0x20 && character < 0x7F) {
    out += static_cast<char>(character);
  } else if (traits.utf8) {
    AppendUtf8(out, Cp437ToUnicode(character));
  } else {
    out += Cp437ToAscii(character);
  }
}

// The code page 437 glyphs of the single box lines, in the order of their
// VT100 letters "lkmjqxtuwvn" (see TerminalTraits::lineBytes).
constexpr std::uint8_t BoxLines[] = {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3, 0xC3, 0xB4, 0xC2, 0xC1, 0xC5};

// For each code page 437 glyph, its byte in the terminal's line-drawing
// set, 0 where it has none (or the drawing does not use the set).
std::array<char, 256> LineDrawingBytes(const TerminalTraits& traits) {
  std::array<char, 256> bytes{};
  if (!traits.lineDrawing) return bytes;
  for (std::size_t i = 0; i < std::size(BoxLines) && i < traits.lineBytes.size(); ++i) {
    if (traits.lineBytes[i] != ' ') bytes[BoxLines[i]] = traits.lineBytes[i];
  }
  return bytes;
}

// Cell's own comparison goes field by field through its bit-fields; the
// drawing compares thousands of cells, two bytes each, for every screen.
// Every bit of a cell is a field, so equal bytes are equal cells.
static_assert(std::has_unique_object_representations_v<Cell>);
bool SameLook(const Cell& a, const Cell& b) { return std::memcmp(&a, &b, sizeof(Cell)) == 0; }

bool IsVisible(const Cell& cell) {
  bool blank = cell.character == ' ' || cell.character == 0 || cell.character == 255;
  return !blank || cell.attribute.background != 0;
}

std::size_t VisibleCells(const ScreenModel& screen) {
  const auto& cells = screen.Cells();
  return static_cast<std::size_t>(std::count_if(cells.begin(), cells.end(), IsVisible));
}

bool RowHasText(const ScreenModel& screen, int row) {
  for (int column = 1; column <= ScreenColumns; ++column) {
    if (IsVisible(screen.At(column, row))) return true;
  }
  return false;
}

// The sign on the row next to a hidden one that has text.
constexpr std::string_view MoreAbove = "\x1E more above: 25 rows show it ";
constexpr std::string_view MoreBelow = "\x1F more below: 25 rows show it ";
constexpr Attribute SignLook{0, false, 7};

// Where on `row` of the view the sign goes: over blanks at the right if
// there are enough of them, else at the right end.
int SignColumn(const std::array<Cell, ScreenColumns * ScreenRows>& cells, int row, int length) {
  int blanks = 0;
  for (int column = ScreenColumns; column >= 1; --column) {
    blanks = IsVisible(cells[IndexOf(column, row)]) ? 0 : blanks + 1;
    // One blank kept on either side, unless the sign reaches the edge.
    if (blanks >= length + (column + length - 1 < ScreenColumns ? 2 : 1)) {
      return column + (column > 1 ? 1 : 0);
    }
  }
  return ScreenColumns - length + 1;
}

// A set of the screen's cells, by index, that finds its next member from
// any cell on a word at a time: the drawing asks that for every cell it
// passes, and most of them have nothing to paint.
class CellSet {
 public:
  static constexpr int End = ScreenColumns * ScreenRows;
  bool Has(int index) const { return (words_[Word(index)] >> Bit(index) & 1) != 0; }
  void Add(int index) { words_[Word(index)] |= std::uint64_t{1} << Bit(index); }
  void AddRange(int first, int last) {
    ForWords(first, last, [this](std::size_t word, std::uint64_t bits) { words_[word] |= bits; });
  }
  void RemoveRange(int first, int last) {
    ForWords(first, last, [this](std::size_t word, std::uint64_t bits) { words_[word] &= ~bits; });
  }
  // Whether every cell from `first` to `last` is a member.
  bool AllIn(int first, int last) const {
    bool all = true;
    ForWords(first, last, [&](std::size_t word, std::uint64_t bits) { all = all && (words_[word] & bits) == bits; });
    return all;
  }
  // The last member from `first` to `last`; -1 when there is none.
  int LastIn(int first, int last) const {
    int found = -1;
    ForWords(first, last, [&](std::size_t word, std::uint64_t bits) {
      if (const std::uint64_t in = words_[word] & bits) found = static_cast<int>(word * 64) + 63 - std::countl_zero(in);
    });
    return found;
  }
  // The first member at `index` or after it; End when there is none.
  int FirstFrom(int index) const {
    if (index >= End) return End;
    std::size_t word = Word(index);
    std::uint64_t bits = words_[word] & (~std::uint64_t{0} << Bit(index));
    while (bits == 0) {
      if (++word == words_.size()) return End;
      bits = words_[word];
    }
    return static_cast<int>(word * 64) + std::countr_zero(bits);
  }

 private:
  static std::size_t Word(int index) { return static_cast<std::size_t>(index) / 64; }
  static unsigned Bit(int index) { return static_cast<unsigned>(index) % 64; }
  // `each` with every word that the cells from `first` to `last` touch and the bits of them in it.
  template <typename Each>
  static void ForWords(int first, int last, Each each) {
    for (std::size_t word = Word(first); word <= Word(last); ++word) {
      std::uint64_t bits = ~std::uint64_t{0};
      if (word == Word(first)) bits &= ~std::uint64_t{0} << Bit(first);
      if (word == Word(last)) bits &= ~std::uint64_t{0} >> (63 - Bit(last));
      each(word, bits);
    }
  }
  std::array<std::uint64_t, (End + 63) / 64> words_{};
};

// The screen as the terminal is to show it, in the terminal's rows, each
// cell as it looks (ShownLook): what a blank shows is all that painting it
// takes. Made once for a drawing: every painter that tries a way of drawing
// it reads the same cells, many times each.
struct ScreenView {
  std::array<Cell, ScreenColumns * ScreenRows> cells{};
  // The cells that show otherwise on the terminal as the drawing found it;
  // none when it shows nothing known, since such a drawing clears first.
  CellSet changed;
  int rows = ScreenRows;
  int cursorColumn = 1;
  int cursorRow = 1;
};

ScreenView ViewOf(const ShownScreen& before, const ScreenModel& screen, const TerminalTraits& traits) {
  ScreenView view;
  const int top = HiddenRowsAbove(screen, traits.rows);
  view.rows = traits.rows == ScreenRows - 1 ? ScreenRows - 1 : ScreenRows;
  const auto& cells = screen.Cells();
  const std::size_t first = IndexOf(1, 1 + top);
  for (std::size_t index = 0; index < IndexOf(1, view.rows + 1); ++index) {
    view.cells[index] = ShownLook(cells[first + index]);
  }
  view.cursorColumn = screen.CursorColumn();
  view.cursorRow = std::clamp(screen.CursorRow() - top, 1, view.rows);
  const int hidden = top == 1 ? 1 : ScreenRows;
  if (view.rows < ScreenRows && RowHasText(screen, hidden)) {
    const std::string_view sign = top == 1 ? MoreAbove : MoreBelow;
    const int row = top == 1 ? 1 : view.rows;
    const int length = static_cast<int>(sign.size());
    const int column = SignColumn(view.cells, row, length);
    for (int i = 0; i < length; ++i) {
      view.cells[IndexOf(column + i, row)] =
          ShownLook(Cell{static_cast<std::uint8_t>(sign[static_cast<std::size_t>(i)]), SignLook});
    }
  }
  if (before.painted) {
    for (std::size_t index = 0; index < IndexOf(1, view.rows + 1); ++index) {
      if (!SameLook(before.cells[index], view.cells[index])) view.changed.Add(static_cast<int>(index));
    }
  }
  return view;
}

// One drawing in progress: the bytes so far and what the terminal shows after them.
class Painter {
 public:
  Painter(const ShownScreen& before, const ScreenView& view, const TerminalTraits& traits)
      : rows_(view.rows),
        cursorColumn_(view.cursorColumn),
        cursorRow_(view.cursorRow),
        cells_(view.cells),
        traits_(traits),
        before_(before),
        shown_{before.painted, before.pen, before.cursorColumn, before.cursorRow},
        toPaint_(view.changed),
        lineBytes_(LineDrawingBytes(traits)) {
    out_.reserve(4096);
  }

  void Clear() {
    // On a terminal of exactly 80 x 25 a clear in the screen's black leaves
    // every cell known; on any other it must keep the terminal's own colours
    // outside the program's cells, so each of those is painted after it.
    // Without `bce` the clear takes the terminal's own background, which is
    // black in the screen's colours only when there are none.
    const bool clearsInBlack = traits_.erasesInColour || !traits_.colours;
    out_ += traits_.lineSetUp;
    if (traits_.columns == ScreenColumns && traits_.rows == rows_ && clearsInBlack) {
      // The text colour selected with the black is that of the first glyph
      // on black, which then needs no change of colours of its own.
      Attribute pen = Plain;
      const auto first = std::find_if(cells_.begin(), cells_.end(), [](const Cell& cell) {
        return !IsBlank(cell.character) && cell.attribute.background == 0;
      });
      if (first != cells_.end()) pen.color = first->attribute.color;
      // From the top left an erase to the end of the screen clears it all.
      out_ += "\x1b[H";
      out_ += GraphicsChange(std::nullopt, pen, traits_);
      out_ += "\x1b[J";
      shown_.pen = pen;
      cleared_ = ShownLook(Cell{' ', pen});
      painted_ = {};
      known_ = true;
      fresh_ = true;
    } else {
      out_ += "\x1b[0m\x1b[H\x1b[J";
      shown_.pen.reset();
      known_ = false;
    }
    FindChanges();
    shown_.cursorColumn = 1;
    shown_.cursorRow = 1;
  }

  void PaintChanges() {
    if (fresh_) {
      PaintByColour();
    } else {
      PaintInRows();
    }
    // The cursor may pass line glyphs on its way while the set is still on;
    // whatever is written to the terminal next, text of a message or the
    // shell's prompt, must come out in ASCII.
    MoveTo(cursorColumn_, cursorRow_);
    UseLineDrawing(false);
    shown_.painted = true;
  }

  // The cursor first to where it is to stand, by painting the changed cells
  // from it up to there where they lie on its row (as a typed character
  // does), by a move otherwise; then the rest, the status figures as a rule,
  // behind a saved cursor, which the restore brings back with the pen.
  // False where the terminal cannot or the cursor did not land there.
  bool PaintCursorFirst() {
    const int row = shown_.cursorRow;
    int column = shown_.cursorColumn;
    if (!traits_.savesCursor || !known_ || fresh_ || column <= 0) return false;
    bool runToCursor = row == cursorRow_ && column < cursorColumn_;
    for (int c = column; runToCursor && c < cursorColumn_; ++c) runToCursor = Changed(c, row);
    if (runToCursor) {
      while (column < cursorColumn_) {
        column = IsBlank(Target(column, row).character) ? EraseRun(column, row) : PutGlyphs(column, row);
      }
      if (shown_.cursorColumn != cursorColumn_ || shown_.cursorRow != cursorRow_) return false;
    } else {
      MoveTo(cursorColumn_, cursorRow_);
    }
    if (NextStop(1, 1) == std::pair{cursorColumn_, cursorRow_} && !Changed(cursorColumn_, cursorRow_)) {
      PaintChanges();
      return true;
    }
    const std::optional<Attribute> pen = shown_.pen;
    const bool lineSet = lineSet_;
    out_ += "\x1b" "7";
    PaintInRows();
    // Not every terminal keeps the character set with the cursor.
    UseLineDrawing(lineSet);
    out_ += "\x1b" "8";
    shown_.pen = pen;
    shown_.cursorColumn = cursorColumn_;
    shown_.cursorRow = cursorRow_;
    PaintChanges();
    return true;
  }

  std::size_t Size() const { return out_.size(); }

  Drawing Result() {
    Drawing drawing{std::move(out_), {}};
    if (cleared_) {
      drawing.shown.cells.fill(*cleared_);
    } else {
      drawing.shown.cells = before_.cells;
    }
    for (int index = painted_.FirstFrom(0); index < CellSet::End; index = painted_.FirstFrom(index + 1)) {
      drawing.shown.cells[static_cast<std::size_t>(index)] = Look(static_cast<std::size_t>(index));
    }
    drawing.shown.painted = shown_.painted;
    drawing.shown.pen = shown_.pen;
    drawing.shown.cursorColumn = shown_.cursorColumn;
    drawing.shown.cursorRow = shown_.cursorRow;
    return drawing;
  }

 private:
  const Cell& Target(int column, int row) const { return cells_[IndexOf(column, row)]; }
  // How the cell the screen wants looks once painted.
  const Cell& Look(std::size_t index) const { return cells_[index]; }

  // Rows below the terminal's last are never changed: they are not there.
  bool Changed(int column, int row) const {
    return row <= rows_ && toPaint_.Has(static_cast<int>(IndexOf(column, row)));
  }

  // The cells that do not show yet as the screen wants them, or all of them
  // while the drawing knows nothing of what the terminal shows.
  void FindChanges() {
    toPaint_ = {};
    for (int index = 0; index < rows_ * ScreenColumns; ++index) {
      const auto cell = static_cast<std::size_t>(index);
      if (!known_ || !SameLook(ShownCell(cell), Look(cell))) toPaint_.Add(index);
    }
  }

  // How a cell looks on the terminal now: as the screen wants it once
  // painted, otherwise as the drawing found it or the clear left it.
  Cell ShownCell(std::size_t index) const {
    if (painted_.Has(static_cast<int>(index))) return Look(index);
    return cleared_ ? *cleared_ : before_.cells[index];
  }

  void PaintInRows() {
    for (int index = toPaint_.FirstFrom(0); index < CellSet::End; index = toPaint_.FirstFrom(index)) {
      const int row = RowOf(index);
      const int column = ColumnOf(index);
      const int after = IsBlank(Target(column, row).character) ? EraseRun(column, row) : PutGlyphs(column, row);
      index = static_cast<int>(IndexOf(after, row));
    }
  }

  // After a clear every cell that is not black blank is painted, and no cell
  // shows anything yet that it must keep. The glyphs go out colour by colour
  // rather than row by row: from wherever the last ones ended, the next are
  // those whose colour change and cursor move together cost the fewest bytes,
  // so that a screen of framed coloured text does not switch colours at
  // every frame line. Blanks go with the glyphs of their background; those
  // left over, row by row at the end.
  void PaintByColour() {
    struct Kind {
      std::vector<int> cells;  // row by row
      std::size_t next = 0;
    };
    std::vector<Kind> kinds;
    std::vector<Attribute> kindOf;  // the colours of each kind; a screen has few
    for (int index = 0; index < ScreenColumns * ScreenRows; ++index) {
      const Cell look = Look(static_cast<std::size_t>(index));
      if (!ToPaint(index)) continue;  // shown since the clear
      const auto kind = static_cast<std::size_t>(std::find(kindOf.begin(), kindOf.end(), look.attribute) - kindOf.begin());
      if (kind == kindOf.size()) {
        kindOf.push_back(look.attribute);
        kinds.emplace_back();
      }
      kinds[kind].cells.push_back(index);
    }
    // Each colour offers its first cell still to paint, its first one from
    // the cursor on, and, so that a column of a frame can go out downwards,
    // its first one from the cell below the one just painted where that
    // starts a run of the colour: a run entered in its middle costs a move
    // back to its start.
    for (;;) {
      int best = -1;
      std::size_t bestCost = 0;
      const int here = (shown_.cursorRow - 1) * ScreenColumns +
                       (shown_.cursorColumn > 0 ? shown_.cursorColumn - 1 : ScreenColumns);
      const int below = shown_.cursorColumn > 1 && shown_.cursorRow < rows_ ? here + ScreenColumns - 1 : -1;
      auto consider = [&](int index) {
        const Cell& cell = Target(ColumnOf(index), RowOf(index));
        std::size_t cost = GraphicsChangeSize(shown_.pen, PenFor(ColumnOf(index), RowOf(index)), traits_) +
                           CharacterSetChangeSize(cell.character);
        if (best >= 0 && cost >= bestCost) return;
        cost += MoveSize(ColumnOf(index), RowOf(index));
        if (best < 0 || cost < bestCost) {
          best = index;
          bestCost = cost;
        }
      };
      for (Kind& kind : kinds) {
        while (kind.next < kind.cells.size() && !ToPaint(kind.cells[kind.next])) ++kind.next;
        if (kind.next == kind.cells.size()) continue;
        consider(kind.cells[kind.next]);
        for (const int start : {here, below}) {
          if (start < 0) continue;
          auto from =
              std::lower_bound(kind.cells.begin() + static_cast<std::ptrdiff_t>(kind.next), kind.cells.end(), start);
          while (from != kind.cells.end() && !ToPaint(*from)) ++from;
          if (from != kind.cells.end() && (start == here || StartsRun(*from))) consider(*from);
        }
      }
      if (best < 0) break;
      PaintRowOfColour(ColumnOf(best), RowOf(best));
    }
    PaintInRows();
  }

  static int ColumnOf(int index) { return index % ScreenColumns + 1; }
  // No cell of the same look still to paint stands right before it, nor
  // before the few blanks of its background that a pen of its look would
  // pass over by writing them again (as between the words of a line).
  bool StartsRun(int index) const {
    constexpr int PassedBlanks = 3;
    const Attribute look = Look(static_cast<std::size_t>(index)).attribute;
    const int first = index - (ColumnOf(index) - 1);  // of its row
    int before = index - 1;
    while (before >= first && index - before <= PassedBlanks && !ToPaint(before) &&
           IsBlank(cells_[static_cast<std::size_t>(before)].character) &&
           Look(static_cast<std::size_t>(before)).attribute.background == look.background) {
      --before;
    }
    return before < first || !ToPaint(before) || Look(static_cast<std::size_t>(before)).attribute != look;
  }
  bool ToPaint(int index) const { return toPaint_.Has(index); }
  static int RowOf(int index) { return index / ScreenColumns + 1; }

  // From the changed glyph at `column`, `row`, the changed glyphs of its
  // colour further along the row and the blanks of its background among
  // them, written over the few cells between them that already show what
  // the pen would write there. Stops where a cursor move is the shorter way on.
  void PaintRowOfColour(int column, int row) {
    const Attribute pen = PenFor(column, row);
    if (StartsColumn(pen, column, row)) {
      const std::uint8_t character = Target(column, row).character;
      MoveTo(column, row);
      Select(pen);
      UseLineDrawing(LineByte(character) != 0);
      out_ += "\x1b" "7";
      saved_ = SavedPlace{column, row, pen, lineSet_};
    }
    column = IsBlank(Target(column, row).character) ? EraseRun(column, row) : PutGlyphs(column, row);
    while (column <= ScreenColumns) {
      if (IsGlyphOf(pen, column, row)) {
        column = PutGlyphs(column, row);
        continue;
      }
      if (IsBlankOf(pen, column, row)) {
        column = EraseRun(column, row);
        continue;
      }
      int end = column;  // the next cell to paint
      while (end <= ScreenColumns && !IsGlyphOf(pen, end, row) && !IsBlankOf(pen, end, row) &&
             RewriteOf(end, row).byte) {
        ++end;
      }
      if (end > ScreenColumns || !(IsGlyphOf(pen, end, row) || IsBlankOf(pen, end, row))) return;
      if (WayTo(end, row).from != shown_.cursorColumn || shown_.cursorRow != row) return;
      MoveTo(end, row);
      column = end;
    }
  }

  // A glyph that starts a run of its colours with the start of another
  // right below it, as the lines of a column of text, where the way from
  // the end of the run to the start of the next costs more than saving the
  // cursor here (ESC 7) and bringing it back (ESC 8) with a line feed.
  bool StartsColumn(const Attribute& pen, int column, int row) const {
    if (!fresh_ || !traits_.savesCursor || row >= rows_ || !IsGlyphOf(pen, column, row)) return false;
    if (!IsGlyphOf(pen, column, row + 1) || !StartsRun(static_cast<int>(IndexOf(column, row + 1)))) return false;
    int last = column, blanks = 0;
    for (int c = column + 1; c <= ScreenColumns && blanks <= 3; ++c) {
      if (IsGlyphOf(pen, c, row)) {
        last = c;
        blanks = 0;
      } else if (IsBlank(Target(c, row).character)) {
        ++blanks;
      } else {
        break;
      }
    }
    const int after = last < ScreenColumns ? last + 1 : 0;
    const std::size_t saving = 2 + 2 + VerticalSize(row, row + 1);
    if (CursorMoveSize(after, row, column, row + 1, traits_.newlineReturns, traits_.columnMoves) <= saving) {
      return false;
    }
    // Or a carriage return and line feed, then the cells before it written again.
    const std::size_t rewritten = CursorMoveSize(after, row, 1, row + 1, traits_.newlineReturns,
                                                 traits_.columnMoves) + static_cast<std::size_t>(column - 1);
    bool passable = rewritten <= saving;
    for (int c = 1; passable && c < column; ++c) passable = RewriteOf(c, row + 1).byte != 0;
    return !passable;
  }

  // The colours that paint the cell at `column`, `row`. A blank takes those
  // of the glyph still to paint right after its blanks, so that one change
  // of colours serves both, else it keeps the pen's text colour.
  Attribute PenFor(int column, int row) const {
    const Cell& cell = Target(column, row);
    if (!IsBlank(cell.character)) return cell.attribute;
    Attribute pen = shown_.pen.value_or(Plain);
    pen.background = cell.attribute.background;
    for (int c = column + 1; c <= ScreenColumns && Changed(c, row); ++c) {
      const Cell& next = Target(c, row);
      if (next.attribute.background != pen.background) break;
      if (!IsBlank(next.character)) return next.attribute;
    }
    return pen;
  }

  // A blank of the pen's background still to paint.
  bool IsBlankOf(const Attribute& pen, int column, int row) const {
    const Cell& cell = Target(column, row);
    return IsBlank(cell.character) && cell.attribute.background == pen.background && Changed(column, row);
  }

  // The one byte that writes the cell again as it already shows, with the
  // pen and the character set as they are: a blank of the pen's background,
  // or a one-byte glyph in the pen's colours. 0 where there is none.
  char SameAgain(int column, int row) const {
    if (!shown_.pen || Changed(column, row)) return 0;
    const Cell& cell = Target(column, row);
    // A blank is written in the ASCII set: some terminals show a box for it in the line set.
    if (IsBlank(cell.character)) return cell.attribute.background == shown_.pen->background && !lineSet_ ? ' ' : 0;
    if (cell.attribute != *shown_.pen) return 0;
    if (const char line = LineByte(cell.character)) return lineSet_ ? line : 0;
    if (lineSet_) return 0;
    const std::optional<char> glyph = OneByteGlyph(cell.character);
    return glyph ? *glyph : 0;
  }

  // The byte that the cursor passes over a cell with, writing it: the cell
  // as it shows already (SameAgain), its own glyph or blank where the pen
  // paints it (`paints`), or, over a cell that is still to be painted, a
  // blank that its painting overwrites later. 0 where there is none.
  struct Rewrite {
    char byte = 0;
    bool paints = false;
  };
  Rewrite RewriteOf(int column, int row) const {
    if (const char same = SameAgain(column, row)) return {same, false};
    if (!shown_.pen || lineSet_ || !Changed(column, row)) return {};
    const Cell& cell = Target(column, row);
    if (IsBlank(cell.character)) return {' ', cell.attribute.background == shown_.pen->background};
    if (cell.attribute == *shown_.pen && !LineByte(cell.character)) {
      if (const std::optional<char> glyph = OneByteGlyph(cell.character)) return {*glyph, true};
    }
    return {' ', false};
  }

  // A way to a cell: a cursor move to column `from` of its row, then the
  // cells from there up to it written again, where that is shorter than a
  // move to the cell itself (as curses does it). `from` 0: the move alone;
  // Restored: back to the saved place (ESC 8), then the move.
  static constexpr int Restored = -1;
  struct Way {
    int from = 0;
    std::size_t size = 0;
  };
  Way WayTo(int column, int row) const {
    if (column == shown_.cursorColumn && row == shown_.cursorRow) return {};
    Way best{0, CursorMoveSize(shown_.cursorColumn, shown_.cursorRow, column, row, traits_.newlineReturns,
                               traits_.columnMoves)};
    // From the cursor's column, on its row or after a move up or down, or
    // from the start of the row after a carriage return.
    for (const int from : {shown_.cursorColumn, 1}) {
      if (from <= 0 || from >= column || static_cast<std::size_t>(column - from) >= best.size) continue;
      const std::size_t size = CursorMoveSize(shown_.cursorColumn, shown_.cursorRow, from, row,
                                              traits_.newlineReturns, traits_.columnMoves) +
                               static_cast<std::size_t>(column - from);
      bool passable = size < best.size;
      for (int c = from; passable && c < column; ++c) passable = RewriteOf(c, row).byte != 0;
      if (passable) best = {from, size};
    }
    if (saved_ && shown_.pen == saved_->pen && lineSet_ == saved_->lineSet) {
      const std::size_t size = 2 + CursorMoveSize(saved_->column, saved_->row, column, row,
                                                  traits_.newlineReturns, traits_.columnMoves);
      if (size < best.size) best = {Restored, size};
    }
    return best;
  }

  // The bytes of MoveTo, without making them.
  std::size_t MoveSize(int column, int row) const { return WayTo(column, row).size; }

  char LineByte(std::uint8_t character) const { return lineBytes_[character]; }

  std::size_t CharacterSetChangeSize(std::uint8_t character) const {
    const bool line = LineByte(character) != 0;
    if (line == lineSet_) return 0;
    return line ? traits_.lineSetOn.size() : traits_.lineSetOff.size();
  }

  void UseLineDrawing(bool on) {
    if (on != lineSet_) out_ += on ? traits_.lineSetOn : traits_.lineSetOff;
    lineSet_ = on;
  }

  // The glyph of `character` at the cursor, from the line-drawing set or in
  // ASCII. Returns the size of the glyph itself.
  std::size_t PutGlyph(std::uint8_t character) {
    const char line = LineByte(character);
    UseLineDrawing(line != 0);
    if (line) {
      out_ += line;
      return 1;
    }
    const std::size_t before = out_.size();
    AppendGlyph(out_, character, traits_);
    return out_.size() - before;
  }

  // A changed glyph in the colours of `pen`.
  bool IsGlyphOf(const Attribute& pen, int column, int row) const {
    const Cell& cell = Target(column, row);
    return !IsBlank(cell.character) && cell.attribute == pen && Changed(column, row);
  }

  // The glyph of `character` where it is one byte, as every glyph is in
  // ASCII; nothing where UTF-8 takes more.
  std::optional<char> OneByteGlyph(std::uint8_t character) const {
    if (!traits_.utf8) return Cp437ToAscii(character);
    const char32_t code = Cp437ToUnicode(character);
    if (code < 0x80) return static_cast<char>(code);
    return std::nullopt;
  }

  void MoveTo(int column, int row) {
    if (column == shown_.cursorColumn && row == shown_.cursorRow) return;
    Way way = WayTo(column, row);
    if (way.from == Restored) {
      out_ += "\x1b" "8";
      shown_.cursorColumn = saved_->column;
      shown_.cursorRow = saved_->row;
      way.from = 0;
    }
    const int landing = way.from > 0 ? way.from : column;
    out_ += CursorMove(shown_.cursorColumn, shown_.cursorRow, landing, row, traits_.newlineReturns,
                       traits_.columnMoves);
    for (int c = landing; c < column; ++c) {
      const Rewrite rewrite = RewriteOf(c, row);
      out_ += rewrite.byte;
      if (rewrite.paints) Mark(c, row);
    }
    shown_.cursorColumn = column;
    shown_.cursorRow = row;
  }

  void Select(const Attribute& attribute) {
    if (shown_.pen == attribute) return;
    out_ += GraphicsChange(shown_.pen, attribute, traits_);
    shown_.pen = attribute;
  }

  void Mark(int column, int row) { MarkRun(column, column, row); }
  void MarkRun(int firstColumn, int lastColumn, int row) {
    const auto first = static_cast<int>(IndexOf(firstColumn, row));
    const auto last = static_cast<int>(IndexOf(lastColumn, row));
    painted_.AddRange(first, last);
    if (known_) toPaint_.RemoveRange(first, last);
  }

  // The changed glyph at `column`, `row`, and the same glyph in the same
  // colours in the changed cells right after it: once and then repeated
  // where the terminal repeats and that is shorter. Returns the column after them.
  int PutGlyphs(int column, int row) {
    const Cell& cell = Target(column, row);
    MoveTo(column, row);
    Select(cell.attribute);
    const std::size_t glyphSize = PutGlyph(cell.character);
    Mark(column, row);
    int end = column + 1;
    // Terminals that call themselves xterm (tmux, mosh and others) repeat a
    // one-byte glyph only: a box-drawing line in UTF-8 would lose all but its
    // first. From the line-drawing set it is one byte.
    if (traits_.repeats && glyphSize == 1) {
      while (end <= ScreenColumns && Target(end, row) == cell && Changed(end, row)) ++end;
      const int repeated = end - column - 1;
      if (repeated > 0 && CsiSize(repeated) < static_cast<std::size_t>(repeated)) {
        out_ += Csi(repeated, 'b');
        MarkRun(column + 1, end - 1, row);
      } else {
        end = column + 1;
      }
    }
    // Past column 80 the terminal may be wider or wrap late: only a return or
    // an absolute move is sure of the next cell.
    shown_.cursorColumn = end <= ScreenColumns ? end : 0;
    return end;
  }

  // Where the cursor goes next after the cells before `column`, `row`: the
  // next changed cell, or the cursor's place when nothing else changes.
  std::pair<int, int> NextStop(int column, int row) const {
    const int next = toPaint_.FirstFrom(static_cast<int>(IndexOf(column, row)));
    if (next == CellSet::End) return {cursorColumn_, cursorRow_};
    return {ColumnOf(next), RowOf(next)};
  }

  // Where the painting of a whole screen goes on after the cells before
  // `column`, `row`: the next cell there in the pen's colours, where the row
  // goes on (see PaintRowOfColour); else a guess, the start of the next row,
  // as in a column of text.
  std::pair<int, int> NextOfPen(int column, int row) const {
    for (; column <= ScreenColumns; ++column) {
      if (shown_.pen && (IsGlyphOf(*shown_.pen, column, row) || IsBlankOf(*shown_.pen, column, row))) {
        return {column, row};
      }
    }
    return {1, std::min(row + 1, rows_)};
  }

  // Blanks from `column` on in one background, as blanks, an erase of
  // characters or an erase to the end of the line, whichever is shortest
  // with the move that follows. Returns the column after the run.
  int EraseRun(int column, int row) {
    const std::uint8_t background = Target(column, row).attribute.background;
    int end = column;  // the last blank of the run
    while (end < ScreenColumns) {
      const Cell& next = Target(end + 1, row);
      if (!IsBlank(next.character) || next.attribute.background != background) break;
      ++end;
    }
    const int first = static_cast<int>(IndexOf(column, row));
    const int lastFound = toPaint_.LastIn(first, static_cast<int>(IndexOf(end, row)));
    int lastChanged = lastFound >= 0 ? ColumnOf(lastFound) : column;
    // Blanks may go out as blanks only where every one of them changed.
    const bool allChanged = toPaint_.AllIn(first, static_cast<int>(IndexOf(lastChanged, row)));
    const int count = lastChanged - column + 1;
    MoveTo(column, row);
    Select(PenFor(column, row));

    const auto [nextColumn, nextRow] = fresh_ ? NextOfPen(lastChanged + 1, row) : NextStop(lastChanged + 1, row);
    const int afterBlanks = lastChanged < ScreenColumns ? lastChanged + 1 : 0;
    const std::size_t asBlanks =
        static_cast<std::size_t>(count) + CursorMoveSize(afterBlanks, row, nextColumn, nextRow,
                                                         traits_.newlineReturns, traits_.columnMoves);
    std::string erase;
    if (ErasesInPen()) {
      if (end == ScreenColumns && traits_.columns == ScreenColumns) {
        erase = "\x1b[K";
      } else if (traits_.erasesCharacters) {
        erase = Csi(count, 'X');
      }
    }
    const std::size_t asErase = erase.size() + CursorMoveSize(column, row, nextColumn, nextRow,
                                                              traits_.newlineReturns, traits_.columnMoves);
    if (erase.empty() || (allChanged && asBlanks <= asErase)) {
      UseLineDrawing(false);
      // Unchanged blanks among them already show a blank of this background.
      out_.append(static_cast<std::size_t>(count), ' ');
      shown_.cursorColumn = afterBlanks;
    } else {
      out_ += erase;
      if (erase == "\x1b[K") lastChanged = ScreenColumns;
    }
    MarkRun(column, lastChanged, row);
    return lastChanged + 1;
  }

  // An erase fills in the pen's colours: the terminal erases in the colour
  // selected, or the pen is the terminal's own (no colours, no reverse video).
  bool ErasesInPen() const {
    if (!traits_.colours) return !shown_.pen || shown_.pen->background == 0;
    return traits_.erasesInColour;
  }

  int rows_ = ScreenRows;  // of the terminal, 24 or 25
  int cursorColumn_ = 1;
  int cursorRow_ = 1;
  const std::array<Cell, ScreenColumns * ScreenRows>& cells_;  // as the screen wants them to look
  const TerminalTraits& traits_;
  // What the terminal shows: the cells as the drawing found them (`before_`)
  // or as a clear left them, with those painted since, and the pen and the
  // cursor as they are now. No copy of the screen: each of the painters
  // that try ways of drawing the same screen is small.
  const ShownScreen& before_;
  struct {
    bool painted;
    std::optional<Attribute> pen;
    int cursorColumn;
    int cursorRow;
  } shown_;
  std::optional<Cell> cleared_;
  // Where ESC 7 saved the cursor in this drawing, with the pen and the set.
  struct SavedPlace {
    int column, row;
    Attribute pen;
    bool lineSet;
  };
  std::optional<SavedPlace> saved_;
  CellSet painted_;
  CellSet toPaint_;  // what Changed tells, kept as the painting goes: at first the view's changes
  std::string out_;
  bool known_ = true;  // false: every cell must be painted, whatever `shown_` says
  bool fresh_ = false;  // cleared in black on an exact terminal: nothing shown yet but black blanks
  bool lineSet_ = false;  // glyphs now come from the line-drawing set; no drawing starts or ends so
  std::array<char, 256> lineBytes_;
};

}  // namespace

int HiddenRowsAbove(const ScreenModel& screen, int terminalRows) {
  if (terminalRows != ScreenRows - 1) return 0;
  if (screen.CursorRow() == ScreenRows) return 1;
  if (screen.CursorRow() == 1 || !RowHasText(screen, ScreenRows)) return 0;
  if (!RowHasText(screen, 1)) return 1;
  // Text on both: the half of the screen the cursor is in is where the operator looks.
  return screen.CursorRow() > ScreenRows / 2 ? 1 : 0;
}

Cell ShownLook(const Cell& cell) {
  if (IsBlank(cell.character)) return Cell{' ', Attribute{Plain.color, false, cell.attribute.background}};
  return cell;
}

namespace {

// The parameters of the graphic rendition sequence from `from` to `to`.
struct GraphicsCodes {
  std::array<int, 6> codes{};
  std::size_t count = 0;
  void Add(int code) { codes[count++] = code; }
};

// The renditions a cell is shown with on a terminal without colours.
struct Renditions {
  bool bold, blink, reverse;
};

Renditions RenditionsOf(const Attribute& attribute) {
  return {attribute.color >= 8, attribute.blink, attribute.background != 0};
}

GraphicsCodes RenditionChange(const std::optional<Attribute>& from, const Attribute& to,
                              const TerminalTraits& traits) {
  GraphicsCodes change;
  const Renditions wanted = RenditionsOf(to);
  const std::optional<Renditions> had = from ? std::optional(RenditionsOf(*from)) : std::nullopt;
  const bool endsOne = had && ((had->bold && !wanted.bold) || (had->blink && !wanted.blink) ||
                               (had->reverse && !wanted.reverse));
  if (!had || (endsOne && !traits.renditionOffCodes)) {
    change.Add(0);
    if (wanted.bold) change.Add(1);
    if (wanted.blink) change.Add(5);
    if (wanted.reverse) change.Add(7);
    return change;
  }
  if (wanted.bold != had->bold) change.Add(wanted.bold ? 1 : 22);
  if (wanted.blink != had->blink) change.Add(wanted.blink ? 5 : 25);
  if (wanted.reverse != had->reverse) change.Add(wanted.reverse ? 7 : 27);
  return change;
}

GraphicsCodes CodesOfChange(const std::optional<Attribute>& from, const Attribute& to, const TerminalTraits& traits) {
  if (!traits.colours) return RenditionChange(from, to, traits);
  GraphicsCodes change;
  bool bold = traits.boldForBright && to.color >= 8;
  int text = TextColorCode(to.color, traits);
  int background = 40 + AnsiColor[to.background & 7];
  const bool endsOne = from && ((!bold && traits.boldForBright && from->color >= 8) || (!to.blink && from->blink));
  if (!from || (endsOne && !traits.renditionOffCodes)) {
    change.Add(0);
    if (bold) change.Add(1);
    if (to.blink) change.Add(5);
    change.Add(text);
    change.Add(background);
  } else {
    if (bold != (traits.boldForBright && from->color >= 8)) change.Add(bold ? 1 : 22);
    if (to.blink != from->blink) change.Add(to.blink ? 5 : 25);
    if (text != TextColorCode(from->color, traits)) change.Add(text);
    if (background != 40 + AnsiColor[from->background & 7]) change.Add(background);
  }
  return change;
}

}  // namespace

std::string GraphicsChange(const std::optional<Attribute>& from, const Attribute& to, const TerminalTraits& traits) {
  const GraphicsCodes change = CodesOfChange(from, to, traits);
  if (change.count == 0) return "";
  std::string sequence = "\x1b[";
  for (std::size_t i = 0; i < change.count; ++i) {
    if (i > 0) sequence += ';';
    sequence += std::to_string(change.codes[i]);
  }
  return sequence + 'm';
}

std::size_t GraphicsChangeSize(const std::optional<Attribute>& from, const Attribute& to, const TerminalTraits& traits) {
  const GraphicsCodes change = CodesOfChange(from, to, traits);
  if (change.count == 0) return 0;
  std::size_t size = 2 + change.count;  // CSI, the separators and the final "m"
  for (std::size_t i = 0; i < change.count; ++i) size += static_cast<std::size_t>(Digits(change.codes[i]));
  return size;
}

std::string CursorMove(int fromColumn, int fromRow, int toColumn, int toRow, bool newlineReturns,
                       bool columnMoves) {
  switch (ChooseMove(fromColumn, fromRow, toColumn, toRow, newlineReturns, columnMoves).form) {
    case MoveForm::None: return "";
    case MoveForm::Absolute: return AbsoluteMove(toColumn, toRow);
    case MoveForm::Relative: return Vertical(fromRow, toRow) + Horizontal(fromColumn, toColumn);
    case MoveForm::ViaReturn: return '\r' + Vertical(fromRow, toRow) + Horizontal(1, toColumn);
    case MoveForm::ViaLineFeeds: {
      std::string move = newlineReturns ? "" : "\r";
      move.append(static_cast<std::size_t>(toRow - fromRow), '\n');
      return move + Horizontal(1, toColumn);
    }
    case MoveForm::ToColumn: return "\x1b[" + std::to_string(toColumn) + "G";
  }
  return "";
}

std::size_t CursorMoveSize(int fromColumn, int fromRow, int toColumn, int toRow, bool newlineReturns,
                           bool columnMoves) {
  return ChooseMove(fromColumn, fromRow, toColumn, toRow, newlineReturns, columnMoves).size;
}

// The changes as they come, row by row; the cursor first where that is
// shorter; or, where nearly everything changes, a clear and a paint of the
// whole screen, whichever costs the fewest bytes.
Drawing DrawScreen(const ShownScreen& before, const ScreenModel& screen, const TerminalTraits& traits) {
  // The painters share the view and each keeps only what it changes: a
  // drawing's stack stays near what one screen takes, not several times it.
  const ScreenView view = ViewOf(before, screen, traits);
  Painter painter(before, view, traits);
  if (!before.painted) {
    painter.Clear();
    painter.PaintChanges();
    return painter.Result();
  }
  painter.PaintChanges();
  Painter cursorFirst(before, view, traits);
  // On a tie the cursor goes first: it is where the operator looks.
  Painter& best = cursorFirst.PaintCursorFirst() && cursorFirst.Size() <= painter.Size() ? cursorFirst : painter;
  // A clear and a paint write each cell that shows something at least once:
  // only a drawing longer than that can lose to it.
  if (best.Size() > VisibleCells(screen)) {
    Painter anew(before, view, traits);
    anew.Clear();
    anew.PaintChanges();
    if (anew.Size() < best.Size()) return anew.Result();
  }
  return best.Result();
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

std::string LeavingBytes(int lastRow, const TerminalTraits& traits) {
  return traits.lineSetOff + "\x1b[0m" + (traits.showsCursor ? "\x1b[?25h" : "") + std::string(PasteMarksOff) +
         AbsoluteMove(1, lastRow) + "\r\n";
}

}  // namespace formix::platform
