// The sheets drawn into files: a PDF with a page per sheet, or a PNG per
// sheet.
#pragma once

#include <string>
#include <vector>

#include "preview/blank_form.h"
#include "sheets/capture.h"

namespace formix::preview {

// "-" as the output: standard output.
inline constexpr const char* StandardStream = "-";

// Each file is written whole under a temporary name and then renamed, so a
// failed run leaves any older file as it was.
struct Drawn {
  std::string error;                 // empty when all went well
  std::vector<std::string> files;    // the PNG of each sheet, or the one PDF
  std::vector<std::string> removed;  // PNG files of an earlier, longer run
  bool overprinted = false;
};

struct PdfOptions {
  bool outline = true;                // the outline of the form's areas
  const BlankForm* over = nullptr;    // or the blank form under each form sheet
  std::string creator;                // the program and its version
};

// A page of 8.5 x 11 inches per sheet, the characters as text, and the
// message's classification, day-time group and page count in the
// document's title, subject and keywords.
Drawn DrawPdf(const sheets::Capture& capture, const std::string& typeface, const PdfOptions& options,
              const std::string& output);
// A grey PNG per sheet at `dpi`, named `output` with -1, -2, ... before
// ".png"; those of the same name beyond the sheet count are removed.
Drawn DrawPng(const sheets::Capture& capture, const std::string& typeface, bool outline, int dpi,
              const std::string& output);
// "run.png", 2 -> "run-2.png".
std::string PngName(const std::string& output, std::size_t sheet);

// The title, subject and keywords of a PDF of the capture's sheets.
struct DocumentInfo {
  std::string title, subject, keywords;
};
DocumentInfo DescribeDocument(const sheets::Capture& capture);

}  // namespace formix::preview
