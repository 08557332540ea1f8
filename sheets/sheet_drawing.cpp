#include "sheets/sheet_drawing.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <algorithm>

#include "platform/code_page.h"
#include "sheets/form_outline.h"
#include "sheets/sheet_text.h"

namespace formix::sheets {
namespace {

// 12 point: the OCR-A size of the page set-up, 10 characters to the inch.
constexpr double TypefaceSize = 12.0 / 72 * DotsPerInch;
// The outline is light, so that the text stands out against it.
constexpr double OutlineGrey = 0.62;
constexpr double LabelGrey = 0.45;
constexpr double OutlineWidth = 2;
constexpr double LabelSize = 20;  // about 5 point
// The band the LaserJet cannot print in, lighter still than the outline.
constexpr double BandGrey = 0.88;
// However a capture overprints, a sheet takes a bounded time to draw: its
// characters may cover it four times over; so may the bitmaps kept.
constexpr double InkBudget = 4 * SheetWidth * SheetHeight;
constexpr std::size_t MaskBytesKept = 64 << 20;

FT_Library FreeType() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) made = nullptr;
    return made;
  }();
  return library;
}

const cairo_user_data_key_t FaceKey{};

// The labels are set in the OCR-A typeface too: the one font the preview
// loads itself, from a known file, so nothing hangs on the fonts that happen
// to be installed.
void DrawOutline(cairo_t* cr, PrinterKind kind, cairo_font_face_t* labels) {
  cairo_save(cr);
  cairo_set_line_width(cr, OutlineWidth);
  cairo_set_font_face(cr, labels);
  cairo_set_font_size(cr, LabelSize);
  for (const FormArea& area : FormOutline(kind)) {
    cairo_set_source_rgb(cr, OutlineGrey, OutlineGrey, OutlineGrey);
    cairo_rectangle(cr, area.left, area.top, area.width, area.height);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, LabelGrey, LabelGrey, LabelGrey);
    cairo_move_to(cr, area.left + OutlineWidth, area.top - 2 * OutlineWidth);
    cairo_show_text(cr, area.label.c_str());
  }
  cairo_restore(cr);
}

// A frame of 1/6 inch around the sheet.
void ShadeUnprintableBand(cairo_t* cr) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, BandGrey, BandGrey, BandGrey);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, 0, 0, SheetWidth, SheetHeight);
  cairo_rectangle(cr, UnprintableBand, UnprintableBand, SheetWidth - 2 * UnprintableBand,
                  SheetHeight - 2 * UnprintableBand);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

SheetPainter::SheetPainter(const Capture& capture, std::string typeface)
    : capture_(capture), typefacePath_(std::move(typeface)) {}

SheetPainter::~SheetPainter() {
  for (auto& [key, mask] : masks_) cairo_surface_destroy(mask);
  if (typeface_) cairo_font_face_destroy(typeface_);
}

std::string SheetPainter::LoadTypeface() {
  if (typeface_) return "";
  FT_Face face = nullptr;
  if (!FreeType() || FT_New_Face(FreeType(), typefacePath_.c_str(), 0, &face) != 0) {
    return "cannot load the OCR-A typeface " + typefacePath_ + " (Debian package fonts-ocr-a)";
  }
  typeface_ = cairo_ft_font_face_create_for_ft_face(face, 0);
  // The FreeType face lives as long as cairo's font face.
  if (cairo_font_face_set_user_data(typeface_, &FaceKey, face, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); }) !=
      CAIRO_STATUS_SUCCESS) {
    FT_Done_Face(face);
    cairo_font_face_destroy(typeface_);
    typeface_ = nullptr;
    return "cannot load the OCR-A typeface " + typefacePath_;
  }
  return "";
}

// The bitmap of a downloaded character as a cairo mask, made once.
cairo_surface_t* SheetPainter::GlyphMask(int font, std::uint8_t code) {
  auto key = std::make_pair(font, code);
  if (auto it = masks_.find(key); it != masks_.end()) return it->second;
  const SoftGlyph& glyph = *capture_.fonts[static_cast<std::size_t>(font)].glyphs[code];
  if (maskBytes_ > MaskBytesKept) {
    for (auto& [k, m] : masks_) cairo_surface_destroy(m);
    masks_.clear();
    maskBytes_ = 0;
  }
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(1, glyph.width), std::max(1, glyph.height));
  cairo_surface_flush(mask);
  if (unsigned char* data = cairo_image_surface_get_data(mask)) {
    int stride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < glyph.height; ++y) {
      for (int x = 0; x < glyph.width; ++x) data[y * stride + x] = glyph.Ink(x, y) ? 255 : 0;
    }
  }
  cairo_surface_mark_dirty(mask);
  masks_[key] = mask;
  maskBytes_ += static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height);
  return mask;
}

std::string SheetPainter::Paint(cairo_t* cr, const Sheet& sheet, const PaintOptions& options) {
  cairo_save(cr);
  if (options.paper) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
  if (options.unprintableBand && capture_.kind == PrinterKind::LaserJet) ShadeUnprintableBand(cr);
  // The MFR section comes out on plain paper after the forms.
  if (options.outline && DescribeSheet(sheet) != "MFR") {
    if (std::string error = LoadTypeface(); !error.empty()) {
      cairo_restore(cr);
      return error;
    }
    DrawOutline(cr, capture_.kind, typeface_);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);

  std::vector<cairo_glyph_t> typed;
  double ink = 0;
  for (const PlacedCharacter& c : sheet.characters) {
    if (ink > InkBudget) {
      overprinted_ = true;
      break;
    }
    if (c.font >= 0) {
      const std::optional<SoftGlyph>& glyph = capture_.fonts[static_cast<std::size_t>(c.font)].glyphs[c.code];
      if (!glyph || glyph->width == 0 || glyph->height == 0) continue;  // the printer leaves it blank
      ink += static_cast<double>(glyph->width) * glyph->height;
      cairo_surface_t* mask = GlyphMask(c.font, c.code);
      cairo_save(cr);
      cairo_translate(cr, c.x + glyph->left, c.y - glyph->top);
      cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
      cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
      cairo_mask(cr, pattern);
      cairo_pattern_destroy(pattern);
      cairo_restore(cr);
      continue;
    }
    if (std::string error = LoadTypeface(); !error.empty()) {
      cairo_restore(cr);
      return error;
    }
    FT_Face face = static_cast<FT_Face>(cairo_font_face_get_user_data(typeface_, &FaceKey));
    FT_UInt index = FT_Get_Char_Index(face, platform::Cp437ToUnicode(c.code));
    if (index != 0) typed.push_back({index, c.x, c.y});
    ink += ColumnWidth * LineHeight;
  }
  if (!typed.empty()) {
    cairo_set_font_face(cr, typeface_);
    cairo_set_font_size(cr, TypefaceSize);
    cairo_show_glyphs(cr, typed.data(), static_cast<int>(typed.size()));
  }
  cairo_restore(cr);
  cairo_status_t status = cairo_status(cr);
  return status == CAIRO_STATUS_SUCCESS ? "" : cairo_status_to_string(status);
}

void ScaleToSheet(cairo_t* cr, double width, double height) {
  const double scale = std::min(width / SheetWidth, height / SheetHeight);
  cairo_scale(cr, scale, scale);
}

}  // namespace formix::sheets
