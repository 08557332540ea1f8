/*
 * Paints a sheet onto a cairo image in memory and repacks the pixels as plain RGB bytes, three to
 * a pixel. The exported entry function hands out a constant table with the build identity, a
 * factory for the drawing object and the two encoders. The drawing object keeps one painter for
 * its whole life, so successive sheets reuse it.
 */
#include "pictures/picture_module.h"

#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/picture_encoding.h"
#include "sheets/sheet_drawing.h"

namespace formix::pictures {
namespace {

class CairoSheetPictures final : public SheetPictures {
 public:
  CairoSheetPictures(const sheets::Capture& capture, std::string typeface) : painter_(capture, std::move(typeface)) {}

  platform::Picture Draw(const sheets::Sheet& sheet, int dpi, std::string& error) override {
    platform::Picture picture;
    // A letter sheet, 8.5 by 11 inches; the width may need rounding: 75 dpi gives 637.5, so 638 by
    // 825 pixels.
    const int width = static_cast<int>(std::lround(8.5 * dpi));
    const int height = 11 * dpi;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, dpi / sheets::DotsPerInch, dpi / sheets::DotsPerInch);
    error = painter_.Paint(cr, sheet);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // The painter's own error comes first; cairo's status is reported only when the painter named
    // none. Either way the picture stays empty.
    if (error.empty() && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
      picture.width = width;
      picture.height = height;
      picture.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
      const unsigned char* data = cairo_image_surface_get_data(surface);
      const int stride = cairo_image_surface_get_stride(surface);
      std::size_t out = 0;
      for (int y = 0; y < height; ++y) {
        // The stride counts bytes and may exceed four times the width, so the row is found before
        // the cast to 32-bit pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
          // An RGB24 pixel is one native-endian word with red in bits 16 to 23: 0x00FF8000 becomes
          // FF, 80, 00.
          picture.rgb[out++] = static_cast<std::uint8_t>(row[x] >> 16);
          picture.rgb[out++] = static_cast<std::uint8_t>(row[x] >> 8);
          picture.rgb[out++] = static_cast<std::uint8_t>(row[x]);
        }
      }
    } else if (error.empty()) {
      error = cairo_status_to_string(cairo_surface_status(surface));
    }
    cairo_surface_destroy(surface);
    return picture;
  }

 private:
  sheets::SheetPainter painter_;
};

std::unique_ptr<SheetPictures> NewSheetPictures(const sheets::Capture& capture, const std::string& typeface) {
  return std::make_unique<CairoSheetPictures>(capture, typeface);
}

constexpr PictureModule Module{FORMIX_BUILD_IDENTITY, NewSheetPictures,
                               platform::PictureEncoders{platform::SixelBytes, platform::KittyBytes}};

}  // namespace
}  // namespace formix::pictures

extern "C" __attribute__((visibility("default"))) const formix::pictures::PictureModule* formix_picture_module() {
  return &formix::pictures::Module;
}
