// Draws the sheets of a capture with cairo: the text in the OCR-A typeface
// (OCRA.ttf of fonts-ocr-a, through FreeType) or in the bitmaps of a
// downloaded soft font, over a light outline of the form.
#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "preview/capture.h"

namespace formix::preview {

class SheetPainter {
 public:
  // `typeface`: the OCR-A TrueType file, loaded when a sheet first needs it.
  SheetPainter(const Capture& capture, std::string typeface);
  ~SheetPainter();
  SheetPainter(const SheetPainter&) = delete;
  SheetPainter& operator=(const SheetPainter&) = delete;

  // Draws `sheet` on white paper; the context's user space must be dots of
  // 1/300 inch on the sheet. Empty, or what went wrong in words.
  std::string Paint(cairo_t* cr, const Sheet& sheet, bool withForm);
  // A sheet overprinted so often that the drawing stopped before its end.
  bool Overprinted() const { return overprinted_; }

 private:
  std::string LoadTypeface();
  cairo_surface_t* GlyphMask(int font, std::uint8_t code);

  const Capture& capture_;
  std::string typefacePath_;
  cairo_font_face_t* typeface_ = nullptr;
  std::map<std::pair<int, std::uint8_t>, cairo_surface_t*> masks_;
  std::size_t maskBytes_ = 0;
  bool overprinted_ = false;
};

// The sheets drawn into files: a PDF with a page per sheet, or a PNG per
// sheet at `dpi`, named `output` with -1, -2, ... before ".png". Each file
// is written whole under a temporary name and then renamed, so a failed run
// leaves any older file as it was. Empty, or what went wrong in words.
struct Drawn {
  std::string error;             // empty when all went well
  std::vector<std::string> files;  // the PNG of each sheet, or the one PDF
  bool overprinted = false;
};
Drawn DrawPdf(const Capture& capture, const std::string& typeface, bool withForm, const std::string& output);
Drawn DrawPng(const Capture& capture, const std::string& typeface, bool withForm, int dpi, const std::string& output);
// "run.png", 2 -> "run-2.png".
std::string PngName(const std::string& output, std::size_t sheet);

}  // namespace formix::preview
