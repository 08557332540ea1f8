// A libvterm terminal for tests of the bytes the program sends: feed it the
// output, then read each cell as DOS colours and code page 437.
#pragma once

#include <vterm.h>

#include <string_view>

namespace formix::testing {

// A colour as a DOS colour number 0-15; -1 for one outside the 16 and, unless
// `defaultIs` is given, for the terminal's default colour.
int DosColor(const VTermColor& color, bool foreground, int defaultIs = -1);

struct ShownCell {
  char32_t character = U' ';  // Unicode; an erased cell reads as a blank
  int foreground = -1;        // DOS colour; -1: the terminal's default or none of the 16
  int background = -1;
  bool blink = false;
  bool bold = false;
};

class VtermScreen {
 public:
  explicit VtermScreen(int columns = 80, int rows = 25);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void Feed(std::string_view bytes);
  ShownCell At(int column, int row) const;  // 1-based
  int CursorColumn() const;
  int CursorRow() const;

 private:
  VTerm* vterm_;
  VTermScreen* screen_;
};

}  // namespace formix::testing
