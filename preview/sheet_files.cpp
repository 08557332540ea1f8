#include "preview/sheet_files.h"

#include <cairo-pdf.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "sheets/sheet_drawing.h"

namespace formix::preview {
namespace {

using namespace sheets;

std::string CairoError(cairo_status_t status) { return cairo_status_to_string(status); }

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The whole file under a temporary name first, then renamed over `name`.
std::string WriteWhole(const std::string& name, const std::string& bytes) {
  const std::string partial = name + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot create " + partial + ": " + std::strerror(errno);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      return "cannot write " + partial + ": " + std::strerror(errno);
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, name, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return "cannot rename " + partial + " to " + name + ": " + error.message();
  }
  return "";
}

}  // namespace

std::string PngName(const std::string& output, std::size_t sheet) {
  std::string stem = output.substr(0, output.size() - 4);
  return stem + "-" + std::to_string(sheet) + output.substr(output.size() - 4);
}

Drawn DrawPdf(const Capture& capture, const std::string& typeface, bool withForm, const std::string& output) {
  Drawn drawn;
  std::string bytes;
  constexpr double PointsPerInch = 72;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, 8.5 * PointsPerInch,
                                                                 11 * PointsPerInch);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, PointsPerInch / DotsPerInch, PointsPerInch / DotsPerInch);
  SheetPainter painter(capture, typeface);
  for (const Sheet& sheet : capture.sheets) {
    drawn.error = painter.Paint(cr, sheet, {.outline = withForm});
    if (!drawn.error.empty()) break;
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (drawn.error.empty() && cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    drawn.error = CairoError(cairo_surface_status(surface));
  }
  cairo_surface_destroy(surface);
  drawn.overprinted = painter.Overprinted();
  if (drawn.error.empty()) drawn.error = WriteWhole(output, bytes);
  if (drawn.error.empty()) drawn.files.push_back(output);
  return drawn;
}

Drawn DrawPng(const Capture& capture, const std::string& typeface, bool withForm, int dpi, const std::string& output) {
  Drawn drawn;
  SheetPainter painter(capture, typeface);
  const int width = static_cast<int>(std::lround(8.5 * dpi));
  const int height = 11 * dpi;
  for (std::size_t i = 0; i < capture.sheets.size() && drawn.error.empty(); ++i) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, dpi / DotsPerInch, dpi / DotsPerInch);
    drawn.error = painter.Paint(cr, capture.sheets[i], {.outline = withForm});
    cairo_destroy(cr);
    std::string bytes;
    if (drawn.error.empty()) {
      cairo_status_t status = cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
      if (status != CAIRO_STATUS_SUCCESS) drawn.error = CairoError(status);
    }
    cairo_surface_destroy(surface);
    std::string name = PngName(output, i + 1);
    if (drawn.error.empty()) drawn.error = WriteWhole(name, bytes);
    if (drawn.error.empty()) drawn.files.push_back(name);
  }
  drawn.overprinted = painter.Overprinted();
  return drawn;
}

}  // namespace formix::preview
