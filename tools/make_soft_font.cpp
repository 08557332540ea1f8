// Makes the LaserJet's OCR-A soft font from a TrueType OCR-A typeface:
//
//   make_soft_font OCRA.ttf OCR-A.FNT
//
// The font is rendered with FreeType at 12 point and 300 dots per inch,
// monochrome, for the codes 32 to 126, and written as a PCL 5 bitmap soft
// font whose attributes are those the LaserJet page set-up selects: symbol
// set 0O, fixed spacing, 10 characters per inch, 12 point, upright, medium,
// typeface 0. The file holds the font header and the characters only; the
// program wraps it in the font id and the "make permanent" commands when it
// sends it.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int PointSize = 12;
constexpr int DotsPerInch = 300;
constexpr int CellWidth = DotsPerInch / 10;  // 10 characters per inch
constexpr int FirstCode = 32;
constexpr int LastCode = 126;
constexpr int SymbolSet0O = 0 * 32 + 'O' - 64;
constexpr int QuarterDots = 4;
constexpr int EmDots = PointSize * DotsPerInch / 72;
constexpr char FontName[] = "OCR-A";

// One character's pattern: rows top down, one byte per dot, 1 for ink.
struct Glyph {
  int code = 0;
  int left = 0;  // dots from the reference point to the pattern's left edge
  int top = 0;   // dots from the baseline up to the pattern's top edge
  int width = 0;
  int height = 0;
  int advance = 0;  // the typeface's own, in dots
  std::vector<std::uint8_t> dots;
  bool Ink(int row, int column) const { return dots[static_cast<std::size_t>(row * width + column)] != 0; }
};

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void Check(FT_Error error, const std::string& what) {
  if (error) throw Failure(what + " (FreeType error " + std::to_string(error) + ")");
}

class FontFace {
 public:
  explicit FontFace(const std::string& path) {
    Check(FT_Init_FreeType(&library_), "cannot start FreeType");
    if (FT_Error error = FT_New_Face(library_, path.c_str(), 0, &face_)) {
      FT_Done_FreeType(library_);
      Check(error, "cannot read the font " + path);
    }
  }
  ~FontFace() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;
  FT_Face operator->() const { return face_; }
  FT_Face get() const { return face_; }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

// The rendered glyph cut to its ink; a glyph without ink (the space) keeps
// one blank dot, since PCL takes character widths and heights from 1 up.
Glyph Render(const FontFace& face, int code) {
  if (FT_Get_Char_Index(face.get(), static_cast<FT_ULong>(code)) == 0)
    throw Failure("the font has no character for code " + std::to_string(code));
  Check(FT_Load_Char(face.get(), static_cast<FT_ULong>(code), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO),
        "cannot render code " + std::to_string(code));
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO || bitmap.pitch < 0)
    throw Failure("FreeType gave no top-down monochrome bitmap for code " + std::to_string(code));
  auto ink = [&](int row, int column) {
    const unsigned char byte = bitmap.buffer[row * bitmap.pitch + column / 8];
    return (byte & (0x80 >> (column % 8))) != 0;
  };

  const int rows = static_cast<int>(bitmap.rows), columns = static_cast<int>(bitmap.width);
  int firstRow = rows, lastRow = -1, firstColumn = columns, lastColumn = -1;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
      if (ink(row, column)) {
        firstRow = std::min(firstRow, row);
        lastRow = std::max(lastRow, row);
        firstColumn = std::min(firstColumn, column);
        lastColumn = std::max(lastColumn, column);
      }

  Glyph glyph;
  glyph.code = code;
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (lastRow < 0) {
    glyph.width = glyph.height = 1;
    glyph.dots = {0};
    return glyph;
  }
  glyph.left = slot->bitmap_left + firstColumn;
  glyph.top = slot->bitmap_top - firstRow;
  glyph.width = lastColumn - firstColumn + 1;
  glyph.height = lastRow - firstRow + 1;
  for (int row = firstRow; row <= lastRow; ++row)
    for (int column = firstColumn; column <= lastColumn; ++column) glyph.dots.push_back(ink(row, column) ? 1 : 0);
  return glyph;
}

bool HasInk(const Glyph& glyph) { return glyph.dots != std::vector<std::uint8_t>{0}; }

// The typeface's own advance is wider than the 10-pitch cell (36 dots for
// OCRA.ttf at 12 point): all patterns move alike, so that together they stand
// in the middle of the cell and keep their places to one another.
void PlaceInCell(std::vector<Glyph>& glyphs) {
  int leftmost = INT_MAX, rightmost = INT_MIN;
  for (const Glyph& glyph : glyphs)
    if (glyph.advance != glyphs.front().advance) {
      throw Failure("the typeface is not of fixed pitch: code " + std::to_string(glyph.code) + " advances " +
                    std::to_string(glyph.advance) + " dots, the space " + std::to_string(glyphs.front().advance));
    } else if (HasInk(glyph)) {
      leftmost = std::min(leftmost, glyph.left);
      rightmost = std::max(rightmost, glyph.left + glyph.width);
    }
  if (rightmost - leftmost > CellWidth)
    throw Failure("the characters reach over " + std::to_string(rightmost - leftmost) + " dots, more than the " +
                  std::to_string(CellWidth) + "-dot cell");
  const int shift = leftmost - (CellWidth - (rightmost - leftmost)) / 2;
  for (Glyph& glyph : glyphs)
    if (HasInk(glyph)) glyph.left -= shift;
}

class Bytes {
 public:
  void Byte(int value) { bytes_.push_back(static_cast<char>(value & 0xFF)); }
  void Word(int value) {  // 16 bits, big-endian, signed or not
    Byte(value >> 8);
    Byte(value);
  }
  void Long(std::uint32_t value) {
    Word(static_cast<int>(value >> 16));
    Word(static_cast<int>(value & 0xFFFF));
  }
  void Text(const std::string& text) { bytes_ += text; }
  const std::string& Str() const { return bytes_; }

 private:
  std::string bytes_;
};

int ToDots(FT_Short fontUnits, const FontFace& face) {
  return static_cast<int>((FT_MulFix(fontUnits, face->size->metrics.y_scale) + 32) >> 6);
}

const Glyph& GlyphOf(const std::vector<Glyph>& glyphs, char code) { return glyphs[static_cast<std::size_t>(code - FirstCode)]; }

void WriteHeader(Bytes& out, const FontFace& face, const std::vector<Glyph>& glyphs) {
  int ascent = 0, descent = 0;  // dots above and below the baseline
  for (const Glyph& glyph : glyphs) {
    ascent = std::max(ascent, glyph.top);
    descent = std::max(descent, glyph.height - glyph.top);
  }
  std::string name = FontName;
  name.resize(16, ' ');

  out.Text("\x1b)s64W");
  out.Word(64);                          // descriptor size
  out.Byte(0);                           // header format: bitmap
  out.Byte(0);                           // font type: 7 bits, codes 32 to 127
  out.Byte(0);                           // style MSB
  out.Byte(0);                           // reserved
  out.Word(ascent);                      // baseline position, dots from the top of the cell
  out.Word(CellWidth);                   // cell width
  out.Word(ascent + descent);            // cell height
  out.Byte(0);                           // orientation: portrait
  out.Byte(0);                           // spacing: fixed
  out.Word(SymbolSet0O);                 // symbol set
  out.Word(CellWidth * QuarterDots);     // pitch
  out.Word(EmDots * QuarterDots);        // height
  out.Word(GlyphOf(glyphs, 'x').top * QuarterDots);  // x-height
  out.Byte(0);                           // width type: normal
  out.Byte(0);                           // style LSB: upright
  out.Byte(0);                           // stroke weight: medium
  out.Byte(0);                           // typeface LSB
  out.Byte(0);                           // typeface MSB
  out.Byte(0);                           // serif style: sans serif square
  out.Byte(2);                           // quality: letter
  out.Byte(0);                           // placement: normal
  out.Byte(ToDots(face->underline_position, face));                      // underline position
  out.Byte(std::max(1, ToDots(face->underline_thickness, face)));        // underline thickness
  out.Word(EmDots * QuarterDots);        // text height: the form's 6 lines per inch
  out.Word(CellWidth * QuarterDots);     // text width
  out.Word(FirstCode);
  out.Word(LastCode);
  out.Byte(0);                           // pitch extended
  out.Byte(0);                           // height extended
  out.Word(GlyphOf(glyphs, 'H').top * QuarterDots);  // cap height
  out.Long(0);                           // font number
  out.Text(name);
}

void WriteCharacter(Bytes& out, const Glyph& glyph) {
  const int rowBytes = (glyph.width + 7) / 8;
  out.Text("\x1b*c" + std::to_string(glyph.code) + "E");
  out.Text("\x1b(s" + std::to_string(16 + rowBytes * glyph.height) + "W");
  out.Byte(4);   // format: LaserJet
  out.Byte(0);   // continuation
  out.Byte(14);  // descriptor size
  out.Byte(1);   // class: bitmap
  out.Byte(0);   // orientation: portrait
  out.Byte(0);   // reserved
  out.Word(glyph.left);
  out.Word(glyph.top);
  out.Word(glyph.width);
  out.Word(glyph.height);
  out.Word(CellWidth * QuarterDots);  // delta X
  for (int row = 0; row < glyph.height; ++row)
    for (int byte = 0; byte < rowBytes; ++byte) {
      int bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int column = byte * 8 + bit;
        if (column < glyph.width && glyph.Ink(row, column)) bits |= 0x80 >> bit;
      }
      out.Byte(bits);
    }
}

std::string SoftFont(const std::string& typeface) {
  const FontFace face(typeface);
  Check(FT_Set_Char_Size(face.get(), 0, PointSize * 64, DotsPerInch, DotsPerInch), "cannot size the font");
  std::vector<Glyph> glyphs;
  for (int code = FirstCode; code <= LastCode; ++code) glyphs.push_back(Render(face, code));
  PlaceInCell(glyphs);
  Bytes out;
  WriteHeader(out, face, glyphs);
  for (const Glyph& glyph : glyphs) WriteCharacter(out, glyph);
  return out.Str();
}

// Written beside the target and renamed, so that a stopped build never
// leaves a cut font that looks finished.
void WriteFile(const std::filesystem::path& target, const std::string& bytes) {
  const std::filesystem::path part = target.string() + ".part";
  {
    std::ofstream file(part, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) throw Failure("cannot write " + part.string());
  }
  std::error_code error;
  std::filesystem::rename(part, target, error);
  if (error) throw Failure("cannot rename " + part.string() + " to " + target.string() + ": " + error.message());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_soft_font TYPEFACE.ttf OUTPUT.FNT\n";
    return 2;
  }
  try {
    WriteFile(argv[2], SoftFont(argv[1]));
  } catch (const std::exception& failure) {
    std::cerr << "make_soft_font: " << failure.what() << '\n';
    return 1;
  }
  return 0;
}
