/*
 * Runs output bytes through a libvterm terminal and reads the result back cell by cell. Feed
 * changes the terminal's state, which At and the cursor methods query; they convert between
 * libvterm's 0-based positions and the 1-based ones used by callers.
 */
#include "support/vterm_screen.h"

#include <vterm.h>

#include <array>

namespace formix::testing {

// ANSI colour order (red before blue) back to the PC's (blue before red).
int DosColor(const VTermColor& color, bool foreground, int defaultIs) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&color) : VTERM_COLOR_IS_DEFAULT_BG(&color)) return defaultIs;
  if (!VTERM_COLOR_IS_INDEXED(&color) || color.indexed.idx > 15) return -1;
  // Swaps the red and blue bits: index 9 gives FromAnsi[1] = 4, plus 8 for the bright half, so 12.
  constexpr std::array<int, 8> FromAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
  return FromAnsi[color.indexed.idx % 8] + (color.indexed.idx >= 8 ? 8 : 0);
}

VtermScreen::VtermScreen(int columns, int rows) : vterm_(vterm_new(rows, columns)) {
  vterm_set_utf8(vterm_, 1);
  // Belongs to vterm_, so vterm_free releases it too.
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() { vterm_free(vterm_); }

void VtermScreen::Feed(std::string_view bytes) { vterm_input_write(vterm_, bytes.data(), bytes.size()); }

ShownCell VtermScreen::At(int column, int row) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  ShownCell shown;
  // An erased cell has 0 here and keeps ShownCell's blank.
  if (cell.chars[0] != 0) shown.character = cell.chars[0];
  shown.foreground = DosColor(cell.fg, true);
  shown.background = DosColor(cell.bg, false);
  shown.blink = cell.attrs.blink;
  shown.bold = cell.attrs.bold;
  return shown;
}

int VtermScreen::CursorColumn() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.col + 1;
}

int VtermScreen::CursorRow() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.row + 1;
}

}  // namespace formix::testing
