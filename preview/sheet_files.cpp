/*
 * Draws a captured print run into one PDF or into a PNG for each sheet. A SheetPainter paints the
 * sheets in capture order, through cairo for both kinds, and the encoded output gathers in a
 * string in memory. Only when that output is complete does WriteWhole put it on disk, or
 * WriteStandardOutput send a PDF to stdout. Failures travel as text in Drawn::error, where an
 * empty string means success, so later steps test it before they go on. After a successful PNG
 * run, files with higher sheet numbers are removed.
 */
#include "preview/sheet_files.h"

#include <cairo-pdf.h>
#include <png.h>

#include <cerrno>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "sheets/sheet_drawing.h"
#include "sheets/sheet_text.h"

namespace formix::preview {
namespace {

namespace fs = std::filesystem;
using namespace sheets;

constexpr double PointsPerInch = 72;

// Cairo calls this with each piece of the PDF; `closure` is the std::string given when the surface
// was created, which must outlive the surface.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The whole file under a temporary name first, then renamed over `name`.
std::string WriteWhole(const std::string& name, const std::string& bytes) {
  // The temporary file stands in the same folder as `name`, so the rename stays within one file
  // system and replaces an older file in one step.
  const std::string partial = name + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot create " + partial + ": " + std::strerror(errno);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream's buffer, so a failure that appears only then, such as a full
    // disk, is still caught by the test below.
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(partial, ignored);
      return "cannot write " + partial + ": " + std::strerror(errno);
    }
  }
  std::error_code error;
  fs::rename(partial, name, error);
  if (error) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    return "cannot rename " + partial + " to " + name + ": " + error.message();
  }
  return "";
}

// All of `bytes` to standard output, a short write or a closed pipe told.
std::string WriteStandardOutput(const std::string& bytes) {
  // The flush belongs to the check: fwrite may only have filled the buffer, and an error would
  // otherwise come up after success was reported.
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
    return std::string("cannot write the PDF to standard output: ") + std::strerror(errno);
  }
  return "";
}

// A grey PNG written as its rows are drawn, so that no more than a strip
// of the sheet is held at a time: 8-bit, or 1-bit when only black and white
// are drawn. libpng tells a failure by a long jump into the function that
// made the call; nothing there has a destructor that the jump would skip.
class GreyPng {
 public:
  // `bytes` receives the encoded picture and must outlive this object, because libpng keeps a
  // pointer to it. If either libpng structure cannot be made, good_ stays false and the later
  // calls do nothing.
  GreyPng(int width, int height, bool twoTone, std::string& bytes)
      : width_(width), height_(height), twoTone_(twoTone), line_(static_cast<std::size_t>(width)) {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    info_ = png_ ? png_create_info_struct(png_) : nullptr;
    good_ = info_ && Start(&bytes);
  }
  ~GreyPng() { png_destroy_write_struct(&png_, info_ ? &info_ : nullptr); }
  GreyPng(const GreyPng&) = delete;
  GreyPng& operator=(const GreyPng&) = delete;

  // `rows` rows of alpha (the ink), `stride` bytes apart.
  void Rows(const unsigned char* alpha, int rows, int stride) {
    // Once good_ is false it stays so: further rows are dropped and Finish reports the failure,
    // which lets the caller check once at the end.
    if (good_) good_ = WriteRows(alpha, rows, stride);
  }
  bool Finish() { return good_ && End(); }

 private:
  static void Append(png_structp png, png_bytep chunk, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(chunk), length);
  }

  bool Start(std::string* bytes) {
    // Each method that calls libpng sets its own jump target, since a jump into a function that
    // has already returned is undefined. A failure comes back here as a nonzero setjmp.
    if (setjmp(png_jmpbuf(png_))) return false;
    png_set_write_fn(png_, bytes, Append, nullptr);
    png_set_IHDR(png_, info_, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), twoTone_ ? 1 : 8,
                 PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Fast rather than small: the sheets are mostly white, which the
    // lightest compression already packs well.
    png_set_compression_level(png_, 1);
    png_set_filter(png_, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png_, info_);
    return true;
  }
  bool WriteRows(const unsigned char* alpha, int rows, int stride) {
    if (setjmp(png_jmpbuf(png_))) return false;
    for (int y = 0; y < rows; ++y) WriteRow(alpha + static_cast<std::ptrdiff_t>(y) * stride);
    return true;
  }
  void WriteRow(const unsigned char* alpha) {
    unsigned char* line = line_.data();
    if (twoTone_) {
      // The line buffer is reused, and the loop below only sets bits, so the last row's bits must
      // be cleared first. A width of 850 dots takes (850 + 7) / 8 = 107 bytes.
      std::fill(line, line + (width_ + 7) / 8, 0);
      for (int x = 0; x < width_; ++x) {
        // A set bit is white, and the leftmost dot is the highest bit. Dot 10 with alpha 127 sets
        // 0x20 in byte 1; with alpha 128 the bit stays clear and the dot is black.
        if (alpha[x] < 128) line[x / 8] = static_cast<unsigned char>(line[x / 8] | (0x80 >> (x % 8)));
      }
    } else {
      // Alpha counts ink while grey counts light, so full ink, 255, becomes 0, black.
      for (int x = 0; x < width_; ++x) line[x] = static_cast<unsigned char>(255 - alpha[x]);
    }
    png_write_row(png_, line);
  }
  bool End() {
    if (setjmp(png_jmpbuf(png_))) return false;
    // libpng expects the full height in rows before this call, so the caller must have passed
    // every strip.
    png_write_end(png_, nullptr);
    return true;
  }

  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  int width_, height_;
  bool twoTone_;
  std::vector<unsigned char> line_;
  bool good_ = false;
};

// Only the bitmaps of downloaded fonts are drawn, without the outline: no
// grey anywhere.
bool TwoTone(const Sheet& sheet, bool outline) {
  // A sheet without characters also counts as two-tone when the outline is off, as all_of is true
  // for an empty range.
  return !outline && std::all_of(sheet.characters.begin(), sheet.characters.end(),
                                 [](const PlacedCharacter& c) { return c.font >= 0; });
}

// The files `<stem>-N<ext>` beside `output` with N beyond `count`: the
// sheets of an earlier, longer run that would pass as this one's.
std::vector<std::string> RemoveOlderSheets(const std::string& output, std::size_t count, std::string& error) {
  const fs::path out(output);
  const std::string name = out.filename().string();
  const std::string stem = name.substr(0, name.size() - 4) + "-", extension = name.substr(name.size() - 4);
  const fs::path folder = out.has_parent_path() ? out.parent_path() : fs::path(".");
  std::vector<std::string> removed;
  std::error_code failure;
  for (fs::directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure)) {
    const std::string file = it->path().filename().string();
    // The length test leaves at least one character between stem and extension, so digits[0] below
    // exists; "run-.png" is passed over here.
    if (file.size() <= stem.size() + extension.size() || !file.starts_with(stem) || !file.ends_with(extension)) continue;
    const std::string_view digits(file.data() + stem.size(), file.size() - stem.size() - extension.size());
    std::size_t number = 0;
    auto [last, wrong] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole middle part must be a number that fits std::size_t. A leading zero is refused
    // because PngName does not pad its numbers.
    if (wrong != std::errc{} || last != digits.data() + digits.size() || digits[0] == '0' || number <= count) continue;
    std::error_code kind;
    // symlink_status does not follow links, so a link to a directory is not taken for a directory.
    if (it->symlink_status(kind).type() == fs::file_type::directory) continue;
    const std::string path = (out.has_parent_path() ? (folder / file).string() : file);
    std::error_code gone;
    // A false result without an error code means the file was already gone, which is neither
    // listed nor reported.
    if (fs::remove(it->path(), gone)) {
      removed.push_back(path);
    } else if (gone && error.empty()) {
      error = "cannot remove " + path + ", left from an earlier run: " + gone.message();
    }
  }
  // Directory order is unspecified. The sort is by text, so "run-10.png" comes before "run-4.png".
  std::sort(removed.begin(), removed.end());
  return removed;
}

// An unknown letter gives an empty name, and DescribeDocument then leaves the classification out
// of its texts.
std::string ClassificationName(char letter) {
  switch (letter) {
    case 'U': return "UNCLASSIFIED";
    case 'F': return "FOR OFFICIAL USE ONLY";
    case 'C': return "CONFIDENTIAL";
    case 'S': return "SECRET";
    case 'T': return "TOP SECRET";
    default: return "";
  }
}

}  // namespace

// `output` must end in a four-character extension such as ".png", since the number goes in before
// the last four characters.
std::string PngName(const std::string& output, std::size_t sheet) {
  std::string stem = output.substr(0, output.size() - 4);
  return stem + "-" + std::to_string(sheet) + output.substr(output.size() - 4);
}

// The first sheet with a readable form header speaks for the run. For letter 'S', group "121530Z"
// and 2 pages the title is "DD173/2 message, day-time group 121530Z (SECRET, 2 pages)".
DocumentInfo DescribeDocument(const Capture& capture) {
  std::optional<FormHeader> header;
  for (const Sheet& sheet : capture.sheets) {
    if ((header = ReadFormHeader(sheet))) break;
  }
  if (!header) return {"formix print run: MFR only", "a formix print run without DD173/2 forms", "formix, MFR"};
  const std::string classification = ClassificationName(header->classification);
  const std::string dtg = header->dayTimeGroup.empty() ? "no day-time group" : "day-time group " + header->dayTimeGroup;
  const std::string pages = std::to_string(header->pageCount) + (header->pageCount == 1 ? " page" : " pages");
  const std::string what = classification.empty() ? "" : classification + ", ";
  return {"DD173/2 message, " + dtg + " (" + what + pages + ")",
          "DD173/2 message: " + what + dtg + ", " + pages,
          "DD173/2, " + what + (header->dayTimeGroup.empty() ? dtg : header->dayTimeGroup) + ", " + pages};
}

Drawn DrawPdf(const Capture& capture, const std::string& typeface, const PdfOptions& options,
              const std::string& output) {
  Drawn drawn;
  std::string bytes;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, 8.5 * PointsPerInch,
                                                                 11 * PointsPerInch);
  const DocumentInfo info = DescribeDocument(capture);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, info.title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT, info.subject.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_KEYWORDS, info.keywords.c_str());
  if (!options.creator.empty()) cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, options.creator.c_str());
  cairo_t* cr = cairo_create(surface);
  SheetPainter painter(capture, typeface);
  for (const Sheet& sheet : capture.sheets) {
    // The MFR section comes out on plain paper after the forms.
    const bool form = DescribeSheet(sheet) != "MFR";
    // The blank form is drawn before the save and scale below, so it is placed in points, while
    // the sheet over it is placed in dots.
    if (options.over && form) options.over->Draw(cr);
    cairo_save(cr);
    cairo_scale(cr, PointsPerInch / DotsPerInch, PointsPerInch / DotsPerInch);
    // A PDF is printed: the band is shaded only where the outline shows the form too.
    const bool outline = options.outline && !options.over;
    // Paper is switched off over a blank form, which would otherwise lie beneath it; an MFR sheet
    // keeps its paper.
    drawn.error = painter.Paint(cr, sheet, {.paper = !(options.over && form), .outline = outline,
                                            .unprintableBand = outline});
    cairo_restore(cr);
    if (!drawn.error.empty()) break;
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing writes the rest of the PDF into `bytes`, so the status and the string are read only
  // after it. Cairo keeps the first error, so one check covers the drawing calls before it.
  cairo_surface_finish(surface);
  if (drawn.error.empty() && cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    drawn.error = cairo_status_to_string(cairo_surface_status(surface));
  }
  cairo_surface_destroy(surface);
  drawn.overprinted = painter.Overprinted();
  if (drawn.error.empty()) drawn.error = output == StandardStream ? WriteStandardOutput(bytes) : WriteWhole(output, bytes);
  if (drawn.error.empty()) drawn.files.push_back(output);
  return drawn;
}

Drawn DrawPng(const Capture& capture, const std::string& typeface, bool outline, int dpi, const std::string& output) {
  Drawn drawn;
  SheetPainter painter(capture, typeface);
  // Rounding matters when the width is not whole: 75 dpi gives 637.5, hence 638 dots.
  const int width = static_cast<int>(std::lround(8.5 * dpi));
  const int height = 11 * dpi;
  // A strip of the sheet at a time, the ink alone, 8 bits a dot: a whole
  // sheet at 300 dpi would be 8 MB.
  constexpr int StripRows = 256;
  cairo_surface_t* strip = cairo_image_surface_create(CAIRO_FORMAT_A8, width, std::min(StripRows, height));
  const int stride = cairo_image_surface_get_stride(strip);
  for (std::size_t i = 0; i < capture.sheets.size() && drawn.error.empty(); ++i) {
    const Sheet& sheet = capture.sheets[i];
    std::string bytes;
    GreyPng png(width, height, TwoTone(sheet, outline), bytes);
    // At 300 dpi the height is 3300 rows: twelve strips of 256 make 3072, and the thirteenth
    // passes only its first 228 rows to the PNG.
    for (int top = 0; top < height && drawn.error.empty(); top += StripRows) {
      cairo_t* cr = cairo_create(strip);
      // The shift comes before the scaling and so counts in strip dots: sheet row `top` lands on
      // row 0 of the strip.
      cairo_translate(cr, 0, -top);
      ScaleToSheet(cr, width, height);
      drawn.error = painter.Paint(cr, sheet, {.outline = outline, .unprintableBand = outline});
      cairo_destroy(cr);
      // Cairo requires a flush before the surface's memory is read directly.
      cairo_surface_flush(strip);
      png.Rows(cairo_image_surface_get_data(strip), std::min(StripRows, height - top), stride);
    }
    if (drawn.error.empty() && !png.Finish()) drawn.error = "libpng cannot write the picture";
    std::string name = PngName(output, i + 1);
    if (drawn.error.empty()) drawn.error = WriteWhole(name, bytes);
    // Sheets finished before an error remain on disk and are listed here.
    if (drawn.error.empty()) drawn.files.push_back(name);
  }
  cairo_surface_destroy(strip);
  drawn.overprinted = painter.Overprinted();
  // Older sheets are removed only after the new ones are all written, so a failed run deletes none
  // of them.
  if (drawn.error.empty()) drawn.removed = RemoveOlderSheets(output, capture.sheets.size(), drawn.error);
  return drawn;
}

}  // namespace formix::preview
