// The sheets drawn into files: a PDF with a page per sheet, or a PNG per
// sheet.
#pragma once

#include <string>
#include <vector>

#include "sheets/capture.h"

namespace formix::preview {

// Each file is written whole under a temporary name and then renamed, so a
// failed run leaves any older file as it was.
struct Drawn {
  std::string error;               // empty when all went well
  std::vector<std::string> files;  // the PNG of each sheet, or the one PDF
  bool overprinted = false;
};
// A page of 8.5 x 11 inches per sheet.
Drawn DrawPdf(const sheets::Capture& capture, const std::string& typeface, bool withForm, const std::string& output);
// A PNG per sheet at `dpi`, named `output` with -1, -2, ... before ".png".
Drawn DrawPng(const sheets::Capture& capture, const std::string& typeface, bool withForm, int dpi,
              const std::string& output);
// "run.png", 2 -> "run-2.png".
std::string PngName(const std::string& output, std::size_t sheet);

}  // namespace formix::preview
