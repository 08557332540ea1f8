#include "shell/sheet_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/console_io.h"
#include "platform/console.h"
#include "platform/terminal_graphics.h"
#include "platform/byte_sink.h"
#include "shell/picture_module_loader.h"
#include "printing/page_loop.h"
#include "printing/printer_profile.h"
#include "sheets/capture.h"
#include "sheets/form_outline.h"
#include "sheets/sheet_text.h"

namespace formix {
namespace {

using namespace sheets;

// The sheet at the printer's grid: 85 columns of 1/10 inch and 66 lines of
// 1/6 inch. The grid's columns count from two columns left of the printable
// left edge, so that the sheet's left margin shows.
constexpr int GridColumns = 85;
constexpr int GridLines = 66;
constexpr int MarginColumns = 2;
// A position that far from a cell's own counts as between two cells.
constexpr double OnGrid = 0.05;

// Pictures are drawn at a whole number of dots per inch, as formix-preview
// draws its PNG files; more than this is more bytes than the eye gains.
constexpr int MinPictureDpi = 10;
constexpr int MaxPictureDpi = 150;
// Below this many rows a picture is too small to read: text instead.
constexpr int MinPictureRows = 26;

struct Job {
  std::optional<Capture> capture;
  std::string error;
  std::vector<std::string> warnings;
};

// The bytes the printer would receive after `earlier`, with a form
// inserted at every prompt and the MFR set-up confirmed.
std::string JobBytes(const PrinterProfile& printer, const PrintJob& job, const std::string& earlier) {
  platform::MemorySink memory;
  memory.bytes = earlier;
  const PrintOutcome outcome = PrintPages(printer, job, memory);
  if (MfrIsDue(job, outcome)) PrintMfrSection(printer, job, memory);
  return std::move(memory.bytes);
}

// The job as the printer would receive it, read back into sheets.
Job ReadJob(const PrinterProfile& printer, const PrintJob& printJob, const std::string& earlier) {
  Job job;
  ReadResult read = ReadCapture(JobBytes(printer, printJob, earlier));
  if (!read.capture) {
    job.error = read.error;
    return job;
  }
  job.capture = std::move(read.capture);
  for (const Warning& w : job.capture->warnings) job.warnings.push_back(WarningText(*job.capture, w));
  return job;
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out += (out.empty() ? "" : "; ") + t;
  return out;
}

std::string Fitted(std::string text, std::size_t width) {
  if (text.size() > width) text = text.substr(0, width - 3) + "...";
  return text;
}

// The cells of one sheet at the grid.
struct GridCell {
  enum class Kind : std::uint8_t { Empty, Line, Label, Ink };
  Kind kind = Kind::Empty;
  std::uint8_t lines = 0;  // the box lines meeting in the cell: up 1, down 2, left 4, right 8
  std::uint8_t character = ' ';
};

struct Grid {
  std::array<std::array<GridCell, GridColumns>, GridLines> cells{};
  bool between = false;  // some character lies between two cells and shows at the nearest
};

constexpr std::uint8_t Up = 1, Down = 2, Left = 4, Right = 8;

// Code page 437's single box lines by the directions they reach.
std::uint8_t LineGlyph(std::uint8_t lines) {
  static constexpr std::array<std::uint8_t, 16> Glyphs = {
      ' ',  0xB3, 0xB3, 0xB3,  // none, up, down, up-down
      0xC4, 0xD9, 0xBF, 0xB4,  // left, left-up, left-down, left-up-down
      0xC4, 0xC0, 0xDA, 0xC3,  // right, right-up, right-down, right-up-down
      0xC4, 0xC1, 0xC2, 0xC5,  // left-right, and up, and down, and both
  };
  return Glyphs[lines & 15];
}

void AddLine(Grid& grid, int column, int line, std::uint8_t lines) {
  if (column < 0 || column >= GridColumns || line < 0 || line >= GridLines) return;
  grid.cells[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)].lines |= lines;
  grid.cells[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)].kind = GridCell::Kind::Line;
}

// A box around the cells that the area holds, its label in the top edge
// when it fits there.
void AddBox(Grid& grid, const FormArea& area) {
  const int first = static_cast<int>(std::ceil((area.left - PrintableLeft) / ColumnWidth - 1e-6)) + MarginColumns;
  const int last =
      static_cast<int>(std::floor((area.left + area.width - PrintableLeft) / ColumnWidth + 1e-6)) - 1 + MarginColumns;
  const int top = static_cast<int>(std::ceil(area.top / LineHeight - 1e-6));
  const int bottom = static_cast<int>(std::floor((area.top + area.height) / LineHeight + 1e-6)) - 1;
  const int l = first - 1, r = last + 1, t = top - 1, b = bottom + 1;
  for (int c = l; c <= r; ++c) {
    AddLine(grid, c, t, static_cast<std::uint8_t>((c > l ? Left : 0) | (c < r ? Right : 0) | (c == l || c == r ? Down : 0)));
    AddLine(grid, c, b, static_cast<std::uint8_t>((c > l ? Left : 0) | (c < r ? Right : 0) | (c == l || c == r ? Up : 0)));
  }
  for (int k = t + 1; k < b; ++k) {
    AddLine(grid, l, k, Up | Down);
    AddLine(grid, r, k, Up | Down);
  }
  if (t < 0 || static_cast<int>(area.label.size()) > last - first + 1) return;
  for (std::size_t i = 0; i < area.label.size() && first + static_cast<int>(i) < GridColumns; ++i) {
    GridCell& cell = grid.cells[static_cast<std::size_t>(t)][static_cast<std::size_t>(first) + i];
    cell.kind = GridCell::Kind::Label;
    cell.character = static_cast<std::uint8_t>(area.label[i]);
  }
}

bool IsFormSheet(const Sheet& sheet) { return DescribeSheet(sheet) != "MFR"; }

// The sheet at the grid, drawn over `grid`, which is cleared first.
void DrawSheetGrid(Grid& grid, const Capture& capture, const Sheet& sheet) {
  for (auto& line : grid.cells) line.fill(GridCell{});
  grid.between = false;
  if (IsFormSheet(sheet)) {
    for (const FormArea& area : FormOutline(capture.kind)) AddBox(grid, area);
  }
  for (const PlacedCharacter& c : sheet.characters) {
    const double column = (c.x - PrintableLeft) / ColumnWidth + MarginColumns;
    const double line = (c.y - BaselineInLine) / LineHeight;
    const double nearColumn = std::round(column), nearLine = std::round(line);
    if (nearColumn < 0 || nearColumn >= GridColumns || nearLine < 0 || nearLine >= GridLines) continue;
    if (c.code == ' ') continue;  // a blank leaves the form as it is
    if (std::abs(column - nearColumn) > OnGrid || std::abs(line - nearLine) > OnGrid) grid.between = true;
    GridCell& cell = grid.cells[static_cast<std::size_t>(nearLine)][static_cast<std::size_t>(nearColumn)];
    cell.kind = GridCell::Kind::Ink;
    cell.character = c.code < 32 || c.code == 127 ? '?' : c.code;
  }
}

std::string SheetName(const Capture& capture, std::size_t sheet) {
  return "Sheet " + std::to_string(sheet + 1) + " of " + std::to_string(capture.sheets.size()) + ": " +
         DescribeSheet(capture.sheets[sheet]);
}

// The status line: the sheet, the printer, the rounding mark, `extra` and
// the keys, short of the last column (a glyph there would scroll the screen).
void WriteStatus(const Capture& capture, std::size_t sheet, int row, bool between, std::string_view extra) {
  constexpr std::string_view Keys = "PgDn PgUp Esc";
  GoTo(1, row);
  SetBackground(0);
  ClearToEndOfLine();
  UseColor(TitleColor);
  Write(SheetName(capture, sheet));
  UseColor(NormalColor);
  Write("  ");
  Write(KindName(capture.kind));
  if (between) {
    UseColor(WarningColor);
    Write("  ");
    WriteGlyph(static_cast<char>(0xF7));  // the "almost equal" sign
    Write(" nearest cell");
  }
  const int keysAt = platform::ScreenColumns - static_cast<int>(Keys.size());
  // Where `extra` does not fit beside the keys, it takes their place: the
  // lines shown say where on the sheet the operator is, the keys he knows.
  const int besideKeys = keysAt - 2 - platform::Screen().CursorColumn();
  const bool keysFit = static_cast<int>(extra.size()) <= besideKeys;
  const int room = keysFit ? besideKeys : platform::ScreenColumns - 2 - platform::Screen().CursorColumn();
  if (!extra.empty() && room > 3) {
    UseColor(NormalColor);
    Write("  ");
    Write(Fitted(std::string(extra), static_cast<std::size_t>(room)));
  }
  if (keysFit && platform::Screen().CursorColumn() < keysAt) {
    GoTo(keysAt, row);
    UseColor(KeyColor);
    Write(Keys);
  }
}

// Above the status line: why there is no picture, if so, and the warnings.
void WriteWarnings(std::string_view note, const std::vector<std::string>& warnings, int row) {
  std::string line(note);
  if (!warnings.empty()) line += (line.empty() ? "" : ".  ") + ("Warning: " + Joined(warnings));
  if (line.empty()) return;
  GoTo(1, row);
  UseColor(WarningColor);
  Write(Fitted(line, platform::ScreenColumns));
}

// The text view: rows 1 to 23 or 24 show the grid from `left`, `top`.
class TextView {
 public:
  TextView(const Job& job, std::string note) : job_(&job), note_(std::move(note)) {}

  void Draw(std::size_t sheet) {
    if (sheet != sheet_ || !grid_) {
      sheet_ = sheet;
      if (!grid_) grid_ = std::make_unique<Grid>();
      DrawSheetGrid(*grid_, *job_->capture, job_->capture->sheets[sheet]);
    }
    SetBackground(0);
    ClearScreen();
    const int rows = VisibleRows();
    // A terminal of 24 rows shows the screen from its row 2 while the cursor
    // waits on the status line: the sheet starts there, where it is seen.
    const int firstRow = platform::ScreenRows - platform::ShownRows() + 1;
    top_ = std::clamp(top_, 0, GridLines - rows);
    left_ = std::clamp(left_, 0, GridColumns - platform::ScreenColumns);
    for (int r = 0; r < rows; ++r) {
      GoTo(1, firstRow + r);
      for (int c = 0; c < platform::ScreenColumns; ++c) {
        const GridCell& cell = grid_->cells[static_cast<std::size_t>(top_ + r)][static_cast<std::size_t>(left_ + c)];
        switch (cell.kind) {
          case GridCell::Kind::Empty: platform::SetTextColor(NormalColor.text); WriteGlyph(' '); break;
          case GridCell::Kind::Line: platform::SetTextColor(FrameColor.text); WriteGlyph(static_cast<char>(LineGlyph(cell.lines))); break;
          case GridCell::Kind::Label: platform::SetTextColor(FrameColor.text); WriteGlyph(static_cast<char>(cell.character)); break;
          case GridCell::Kind::Ink: platform::SetTextColor(15); WriteGlyph(static_cast<char>(cell.character)); break;
        }
      }
    }
    WriteWarnings(note_, job_->warnings, platform::ScreenRows - 1);
    const std::string place = "lines " + std::to_string(top_ + 1) + "-" + std::to_string(top_ + rows);
    WriteStatus(*job_->capture, sheet, platform::ScreenRows, grid_->between, place);
    GoTo(1, platform::ScreenRows);
  }

  // A cursor key: true when it scrolled (or tried to).
  bool Scroll(const Key& key) {
    if (key.ctrl || key.alt != 0) return false;
    switch (key.name) {
      case NamedKey::Up: --top_; return true;
      case NamedKey::Down: ++top_; return true;
      case NamedKey::Left: --left_; return true;
      case NamedKey::Right: ++left_; return true;
      case NamedKey::Home: top_ = 0; left_ = 0; return true;
      case NamedKey::End: top_ = GridLines; return true;
      default: return false;
    }
  }

 private:
  int VisibleRows() const { return platform::ShownRows() - (job_->warnings.empty() && note_.empty() ? 1 : 2); }

  const Job* job_;
  std::string note_;
  std::size_t sheet_ = 0;
  // On the heap, made once for the view: its 17 KB in the preview's frame
  // would stay on the process's stack after the preview.
  std::unique_ptr<Grid> grid_;
  int top_ = 0;
  int left_ = 0;
};

// The dots per inch of a picture that fills the terminal below its first
// row (the status line) and above its last, 0 when pictures do not fit.
int PictureDpi(const platform::PictureSupport& support) {
  if (support.protocol == platform::PictureProtocol::None || support.rows < MinPictureRows ||
      support.columns < platform::ScreenColumns || support.cellWidth <= 0 || support.cellHeight <= 0) {
    return 0;
  }
  const double width = static_cast<double>(support.columns) * support.cellWidth;
  const double height = static_cast<double>(support.rows - 2) * support.cellHeight;
  const int dpi = std::min(MaxPictureDpi, static_cast<int>(std::min(width / 8.5, height / 11)));
  return dpi < MinPictureDpi ? 0 : dpi;
}

// Draws the sheets as pictures with the picture module.
class PictureView {
 public:
  PictureView(const Job& job, const pictures::PictureModule& module)
      : job_(job), encoders_(module.encoders), pictures_(module.sheetPictures(*job.capture, FORMIX_OCRA_TTF)) {}

  // At the terminal's size now, which a resize may have changed; empty, or
  // why no picture could be drawn (the text view takes over).
  std::string Draw(std::size_t sheet, const platform::PictureSupport& support, int dpi) {
    std::string error;
    platform::Picture picture = pictures_->Draw(job_.capture->sheets[sheet], dpi, error);
    if (!error.empty()) return error;
    SetBackground(0);
    ClearScreen();
    WriteStatus(*job_.capture, sheet, 1, false, Joined(job_.warnings));
    GoTo(1, 1);
    const int pictureColumns = (picture.width + support.cellWidth - 1) / support.cellWidth;
    platform::ShowPicture(picture, encoders_, 1 + std::max(0, (support.columns - pictureColumns) / 2), 2);
    return "";
  }

 private:
  const Job& job_;
  platform::PictureEncoders encoders_;
  std::unique_ptr<pictures::SheetPictures> pictures_;
};

}  // namespace

std::string SheetPreview::Warning(const PrintJob& printJob) {
  const Job job = ReadJob(printer_, printJob, earlier_);
  if (job.warnings.empty()) return "";
  std::string more;
  if (job.warnings.size() > 1) more = " (" + std::to_string(job.warnings.size() - 1) + " more: see P)";
  return Fitted("Warning: " + job.warnings.front(), platform::ScreenColumns - 1 - more.size()) + more;
}

void SheetPreview::Show(const PrintJob& printJob) {
  const Job job = ReadJob(printer_, printJob, earlier_);
  if (!job.capture || job.capture->sheets.empty()) {
    // The range prints no page and there is no MFR section to follow.
    SetBackground(0);
    ClearScreen();
    UseColor(WarningColor);
    Write(job.capture ? "No sheet would be printed: the page range holds no page of the message."
                      : Fitted("The sheets cannot be shown: " + job.error, 79));
    EndLine();
    EndLine();
    Beep();
    Pause();
    return;
  }
  const std::size_t sheets = job.capture->sheets.size();
  std::optional<PictureView> pictures;
  std::string noPicture;
  if (PictureDpi(platform::Pictures()) > 0) {
    // The picture code and its libraries are loaded only now.
    if (const pictures::PictureModule* module = pictureModule_.Get(noPicture)) pictures.emplace(job, *module);
  }
  TextView text(job, noPicture.empty() ? "" : "No pictures: " + noPicture);
  std::size_t sheet = 0;
  for (bool done = false; !done;) {
    if (pictures) {
      const platform::PictureSupport now = platform::Pictures();
      const int fitting = PictureDpi(now);
      std::string error = fitting > 0 ? pictures->Draw(sheet, now, fitting) : "the window is too small";
      if (!error.empty()) {
        pictures.reset();
        platform::RemovePictures();
        text = TextView(job, "No pictures: " + error);
      }
    }
    if (!pictures) text.Draw(sheet);
    for (bool moved = false; !moved && !done;) {
      const Key key = ReadKey();
      if (key.character == EscKey || key.character == EnterKey) {
        done = true;
      } else if (key.character == ' ' && sheet + 1 < sheets) {
        ++sheet;
        moved = true;
      } else if (key.character == 0) {
        if (key.Is(NamedKey::PageDown) && sheet + 1 < sheets) {
          ++sheet;
          moved = true;
        } else if (key.Is(NamedKey::PageUp) && sheet > 0) {
          --sheet;
          moved = true;
        } else if (!pictures && text.Scroll(key)) {
          moved = true;
        } else {
          Beep();
        }
      } else {
        Beep();
      }
    }
  }
  platform::RemovePictures();
}

}  // namespace formix
