// Draws the sheets of a capture with cairo: the text in the OCR-A typeface
// (OCRA.ttf of fonts-ocr-a, through FreeType) or in the bitmaps of a
// downloaded soft font, over a light outline of the form. It draws into any
// cairo context it is given, of any size: a PDF page, a picture, a terminal's
// cells. The characters are drawn as text, line by line, so that a PDF can be
// searched and copied from. A picture that holds alpha only (CAIRO_FORMAT_A8)
// gets the ink as alpha, for a grey picture on white paper.
#pragma once

#include <cairo.h>

#include <map>
#include <string>

#include "sheets/capture.h"

namespace formix::sheets {

struct PaintOptions {
  // White paper first; false draws over what the context already holds,
  // such as the page of a blank form.
  bool paper = true;
  // The light outline of the form's areas on form sheets (the MFR sheets are
  // plain paper).
  bool outline = true;
  // The LaserJet's unprintable band at the edges of the sheet, shaded.
  bool unprintableBand = true;
};

class SheetPainter {
 public:
  // `typeface`: the OCR-A TrueType file, loaded when a sheet first needs it.
  SheetPainter(const Capture& capture, std::string typeface);
  ~SheetPainter();
  SheetPainter(const SheetPainter&) = delete;
  SheetPainter& operator=(const SheetPainter&) = delete;

  // Draws `sheet`; the context's user space must be dots of 1/300 inch on
  // the sheet (ScaleToSheet). Empty, or what went wrong in words.
  std::string Paint(cairo_t* cr, const Sheet& sheet, const PaintOptions& options = {});
  // A sheet overprinted so often that the drawing stopped before its end.
  bool Overprinted() const { return overprinted_; }

 private:
  std::string LoadTypeface();
  cairo_font_face_t* SoftFace(int font);

  const Capture& capture_;
  std::string typefacePath_;
  cairo_font_face_t* typeface_ = nullptr;
  std::map<int, cairo_font_face_t*> softFaces_;  // by index into Capture::fonts
  bool overprinted_ = false;
};

// Scales the context so that a whole sheet fills `width` x `height` of its
// current user space from the origin, the sheet's proportions kept (a
// narrower or shorter area leaves room right or below).
void ScaleToSheet(cairo_t* cr, double width, double height);

}  // namespace formix::sheets
