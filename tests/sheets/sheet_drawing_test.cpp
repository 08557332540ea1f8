#include "sheets/sheet_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheets/form_outline.h"
#include "sheets/capture_bytes.h"

#define ESC "\x1b"

namespace formix::sheets {
namespace {

using namespace formix::testing;

// A sheet drawn at 300 dots per inch, one pixel a dot.
class Drawing {
 public:
  Drawing(const Capture& capture, const Sheet& sheet, bool withForm) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(SheetWidth),
                                          static_cast<int>(SheetHeight));
    cairo_t* cr = cairo_create(surface_);
    SheetPainter painter(capture, FORMIX_OCRA_TTF);
    error_ = painter.Paint(cr, sheet, {.outline = withForm});
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
  }
  ~Drawing() { cairo_surface_destroy(surface_); }
  const std::string& Error() const { return error_; }

  // 0 black to 255 white.
  int Grey(int x, int y) const {
    const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    return row[4 * x + 1];
  }
  bool Ink(int x, int y) const { return Grey(x, y) < 128; }
  int Width() const { return cairo_image_surface_get_width(surface_); }
  int Height() const { return cairo_image_surface_get_height(surface_); }

  struct Count {
    long inside = 0, outside = 0;
  };
  // Inked pixels inside and outside the box [left, right) x [top, bottom).
  Count InkAround(double left, double top, double right, double bottom) const {
    Count count;
    for (int y = 0; y < Height(); ++y) {
      for (int x = 0; x < Width(); ++x) {
        if (!Ink(x, y)) continue;
        bool inside = x >= left && x < right && y >= top && y < bottom;
        ++(inside ? count.inside : count.outside);
      }
    }
    return count;
  }

 private:
  cairo_surface_t* surface_;
  std::string error_;
};

// A character sent at a row and a column, or after line ends and blanks,
// inks its cell of 1/10 x 1/6 inch at 300 dots per inch and nothing else:
// columns from 1/4 inch in, lines from the top of the sheet.
TEST(SheetDrawing, ACharacterInksItsCellAndNothingElse) {
  struct Case {
    const char* name;
    std::string bytes;
    double column, line;
  };
  const std::vector<Case> cases = {
      {"LaserJet row 8.7, column 6.1", LaserJetSetUp + ESC "&a8.7R" ESC "&a6.1C" "H\f", 6.1, 8.7},
      {"LaserJet row 54, column 40", LaserJetSetUp + ESC "&a54R" ESC "&a40C" "W\f", 40, 54},
      {"LaserJet two line ends below row 5.2", LaserJetSetUp + ESC "&a5.2R" ESC "&a9.9C" "\r\n\r\n" "8\f", 0, 7.2},
      {"NEC after 57 line ends and 38 blanks", NecSetUp + std::string(57, '\n') +
                                                    std::string(38, ' ') + "U\f",
       38, 57},
      {"QMS Kiss message line after 7 line ends", QmsSetUp + "\r\n\r\n\r\n\r\n\r\n\r\n\r\n" ESC "j\x12" "      M\f", 6,
       7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Capture capture = Read(c.bytes);
    ASSERT_EQ(capture.sheets.size(), 1u);
    Drawing drawing(capture, capture.sheets[0], false);
    ASSERT_EQ(drawing.Error(), "");
    // 300 dots per inch: a column 30 dots wide from 75 dots in, a line 50 dots high.
    double left = 75 + c.column * 30, top = c.line * 50;
    Drawing::Count ink = drawing.InkAround(left, top, left + 30, top + 50);
    EXPECT_GT(ink.inside, 100) << "the character is missing from its cell";
    EXPECT_EQ(ink.outside, 0) << "ink outside the cell";
  }
}

// The downloaded block character prints as its bitmap, not as OCR-A: every
// dot of the block inked, nothing around it.
TEST(SheetDrawing, ADownloadedFontPrintsItsOwnBitmaps) {
  const testing::BlockGlyph block;
  Capture capture = Read(testing::Download(testing::FontFile("H")) + LaserJetSetUp + ESC "&a10R" ESC "&a20C" "H\f");
  ASSERT_EQ(capture.sheets.size(), 1u);
  ASSERT_EQ(capture.sheets[0].characters.at(0).font, 0);
  Drawing drawing(capture, capture.sheets[0], false);
  ASSERT_EQ(drawing.Error(), "");
  // The reference point on the baseline, 3/4 of the line down.
  const double left = 75 + 20 * 30 + block.left, top = 10 * 50 + 37.5 - block.top;
  // Within a dot of the exact place, for the baseline's half dot.
  Drawing::Count ink = drawing.InkAround(left - 1, top - 1, left + block.width + 1, top + block.height + 1);
  EXPECT_EQ(ink.outside, 0);
  for (int y = 1; y < block.height - 1; ++y) {
    for (int x = 1; x < block.width - 1; ++x) {
      ASSERT_TRUE(drawing.Ink(static_cast<int>(left) + x, static_cast<int>(top) + y)) << x << ", " << y;
    }
  }
}

// A capture that prints a character of a square inch and more a hundred
// thousand times on one spot: the drawing stops once the sheet is covered
// over and over, and says so.
TEST(SheetDrawing, EndlessOverprintingStopsTheDrawingOfTheSheet) {
  const std::string big = testing::Character('A', {.left = 0, .top = 400, .width = 400, .height = 400});
  std::string bytes = testing::Download(testing::FontHeader() + big) + LaserJetSetUp;
  for (int i = 0; i < 100000; ++i) bytes += "A\b";
  Capture capture = Read(bytes + "\f");
  ASSERT_EQ(capture.sheets.size(), 1u);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 85, 110);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, 10 / DotsPerInch, 10 / DotsPerInch);
  SheetPainter painter(capture, FORMIX_OCRA_TTF);
  EXPECT_EQ(painter.Paint(cr, capture.sheets[0]), "");
  EXPECT_TRUE(painter.Overprinted());
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// What the printers put on a page lands inside the outline of the form that
// the preview draws for that printer; the signature box starts where the
// signature's ink does.
TEST(FormOutline, HoldsEveryItemThePrintersPutOnThePage) {
  std::string laserJet = LaserJetSetUp + ESC "&a2.1R" ESC "&a42C" "FOR OFFICIAL USE ONLY" ESC "&a5.2R" ESC "&a6.1C" "01"
                         ESC "&a9.9C" "03" ESC "&a13.9C" "161200Z" ESC "&a22.9C" "JAN" ESC "&a27.9C" "91"
                         ESC "&a31.9C" "PP" ESC "&a35.9C" "RR" ESC "&a39.9C" "FFFF" ESC "&a52.6C" "AT"
                         ESC "&a56.6C" "ZYUW" "\r\n\r\n" ESC "&a7.2R" ESC "&a6.1C" "NO" ESC "&a8.7R";
  const std::string head = std::string(40, ' ') + "FOR OFFICIAL USE ONLY\r\n\r\n\r\n" +
                           "01 03   161200Z  JAN  91  PP  RR  FFFF         AT  ZYUW\r\n\r\n NO\r\n\r\n";
  std::string nec = NecSetUp + head + ESC ";";
  std::string qms = QmsSetUp + head + ESC "j\x12";
  const std::string line(68, 'X');
  for (int k = 0; k < 20; ++k) {
    laserJet += ESC "&a6.1C" + line + "\r\n\r\n";
    nec += line + "\r\n\r\n";
    qms += "      " + line + "\r\n\r\n";
  }
  laserJet += ESC "&a54R" ESC "&a6.1C" + std::string(35, 'S') + "\r\n" ESC "&a6.1C" + std::string(35, 'S') +
              "\r" + std::string(40, ' ') + "CLASSIFIED BY " + std::string(26, 'C') + "\r\n" + std::string(40, ' ') +
              "DECLASSIFY ON " + std::string(26, 'D') + "\r\n" ESC "&a59.4R" ESC "&a42C" "FOR OFFICIAL USE ONLY\r\n\f";
  const std::string foot = std::string(5, '\n') + std::string(35, 'S') + "\r\n" + std::string(35, 'S') + "\r" +
                           std::string(40, ' ') + "CLASSIFIED BY " + std::string(26, 'C') + "\r\n" +
                           std::string(40, ' ') + "DECLASSIFY ON " + std::string(26, 'D') + "\r\n\n\n" +
                           std::string(38, ' ') + "FOR OFFICIAL USE ONLY\r\n\f";
  for (const std::string& bytes : {laserJet, nec + foot, qms + foot}) {
    Capture capture = Read(bytes);
    SCOPED_TRACE(KindName(capture.kind));
    ASSERT_EQ(capture.sheets.size(), 1u);
    std::vector<FormArea> outline = FormOutline(capture.kind);
    double signatureInk = SheetWidth;
    for (const PlacedCharacter& c : capture.sheets[0].characters) {
      const double middleX = c.x + ColumnWidth / 2, middleY = c.y - LineHeight / 4;
      bool held = std::any_of(outline.begin(), outline.end(),
                              [&](const FormArea& a) { return a.Holds(middleX, middleY); });
      ASSERT_TRUE(held) << "'" << c.code << "' at line " << c.y / LineHeight << ", column "
                        << (c.x - PrintableLeft) / ColumnWidth;
      if (c.code == 'S') signatureInk = std::min(signatureInk, InkOf(capture, c)->left);
    }
    auto box = std::find_if(outline.begin(), outline.end(), [](const FormArea& a) { return a.label == "SIGNATURE"; });
    ASSERT_NE(box, outline.end());
    EXPECT_LT(box->left, signatureInk);
    EXPECT_GT(box->left, signatureInk - ColumnWidth) << "the box starts more than a column left of the signature";
  }
}

TEST(FormOutline, IsDrawnLightUnlessLeftOut) {
  Capture capture = Read(NecSetUp + "\f");
  for (bool withForm : {true, false}) {
    Drawing drawing(capture, capture.sheets.at(0), withForm);
    long grey = 0, black = 0;
    for (int y = 0; y < drawing.Height(); y += 2) {
      for (int x = 0; x < drawing.Width(); x += 2) {
        int g = drawing.Grey(x, y);
        if (g < 255) ++grey;
        if (g < 64) ++black;
      }
    }
    EXPECT_EQ(grey > 0, withForm);
    EXPECT_EQ(black, 0) << "the outline is too dark";
  }
}

// The MFR section is printed on plain paper after the forms.
TEST(FormOutline, IsLeftOffTheMfrSheet) {
  Capture capture = Read(NecSetUp + "MFR: DRAFTED BY CPT OKAFOR\r\n\f");
  Drawing drawing(capture, capture.sheets.at(0), true);
  long marked = 0;
  for (int y = static_cast<int>(2 * LineHeight); y < drawing.Height(); y += 2) {
    for (int x = 0; x < drawing.Width(); x += 2) marked += drawing.Grey(x, y) < 255;
  }
  EXPECT_EQ(marked, 0) << "the form is drawn under the MFR";
}

}  // namespace
}  // namespace formix::sheets
