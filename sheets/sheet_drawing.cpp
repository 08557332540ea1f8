#include "sheets/sheet_drawing.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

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
// characters may cover it four times over.
constexpr double InkBudget = 4 * SheetWidth * SheetHeight;

const cairo_user_data_key_t FaceKey{};
const cairo_user_data_key_t SoftFontKey{};

// A FreeType face with a library of its own, freed with cairo's font face,
// which may outlive the painter in cairo's caches.
struct OwnFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~OwnFace() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

// Ink of a given darkness, 0 for none to 1 for black: grey on paper, or the
// alpha of black where the picture holds alpha only (a grey picture drawn as
// the ink on white paper).
void SetInk(cairo_t* cr, double darkness) {
  if (cairo_surface_get_content(cairo_get_target(cr)) == CAIRO_CONTENT_ALPHA) {
    cairo_set_source_rgba(cr, 0, 0, 0, darkness);
  } else {
    cairo_set_source_rgb(cr, 1 - darkness, 1 - darkness, 1 - darkness);
  }
}

// A downloaded font as a cairo font whose glyphs are its bitmaps, so that a
// PDF holds each bitmap once and the characters as text. One unit of the
// font's space is TypefaceSize dots.
cairo_status_t RenderSoftGlyph(cairo_scaled_font_t* scaled, unsigned long code, cairo_t* cr,
                               cairo_text_extents_t* extents) {
  const auto* font = static_cast<const SoftFont*>(
      cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(scaled), &SoftFontKey));
  if (!font) return CAIRO_STATUS_USER_FONT_ERROR;
  const double pitch = font->spacing == 0 && font->pitchQuarterDots > 0 ? font->pitchQuarterDots / 4.0 : ColumnWidth;
  extents->x_advance = pitch / TypefaceSize;
  if (code > 255 || !font->glyphs[code]) return CAIRO_STATUS_SUCCESS;
  const SoftGlyph& glyph = *font->glyphs[code];
  if (glyph.width <= 0 || glyph.height <= 0) return CAIRO_STATUS_SUCCESS;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A1, glyph.width, glyph.height);
  cairo_surface_flush(mask);
  unsigned char* data = cairo_image_surface_get_data(mask);
  if (!data) {
    cairo_surface_destroy(mask);
    return CAIRO_STATUS_NO_MEMORY;
  }
  // A1 packs 32 dots into a word of the machine's byte order, the first dot
  // in the word's lowest bit on a little-endian machine.
  const int stride = cairo_image_surface_get_stride(mask);
  const bool littleEndian = std::endian::native == std::endian::little;
  for (int y = 0; y < glyph.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < glyph.width; ++x) {
      if (glyph.Ink(x, y)) row[x / 32] |= littleEndian ? 1u << (x % 32) : 0x80000000u >> (x % 32);
    }
  }
  cairo_surface_mark_dirty(mask);
  cairo_scale(cr, 1 / TypefaceSize, 1 / TypefaceSize);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
  cairo_matrix_t at;
  cairo_matrix_init_translate(&at, -glyph.left, glyph.top);
  cairo_pattern_set_matrix(pattern, &at);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_mask(cr, pattern);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(mask);
  return cairo_status(cr);
}

cairo_status_t InitSoftFont(cairo_scaled_font_t*, cairo_t*, cairo_font_extents_t* extents) {
  extents->ascent = BaselineInLine / TypefaceSize;
  extents->descent = (LineHeight - BaselineInLine) / TypefaceSize;
  extents->height = LineHeight / TypefaceSize;
  extents->max_x_advance = ColumnWidth / TypefaceSize;
  return CAIRO_STATUS_SUCCESS;
}

// The labels are set in the OCR-A typeface too: the one font the preview
// loads itself, from a known file, so nothing hangs on the fonts that happen
// to be installed.
void DrawOutline(cairo_t* cr, PrinterKind kind, cairo_font_face_t* labels) {
  cairo_save(cr);
  cairo_set_line_width(cr, OutlineWidth);
  cairo_set_font_face(cr, labels);
  cairo_set_font_size(cr, LabelSize);
  for (const FormArea& area : FormOutline(kind)) {
    SetInk(cr, 1 - OutlineGrey);
    cairo_rectangle(cr, area.left, area.top, area.width, area.height);
    cairo_stroke(cr);
    SetInk(cr, 1 - LabelGrey);
    cairo_move_to(cr, area.left + OutlineWidth, area.top - 2 * OutlineWidth);
    cairo_show_text(cr, area.label.c_str());
  }
  cairo_restore(cr);
}

// A frame of 1/6 inch around the sheet.
void ShadeUnprintableBand(cairo_t* cr) {
  cairo_save(cr);
  SetInk(cr, 1 - BandGrey);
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
  for (auto& [font, face] : softFaces_) cairo_font_face_destroy(face);
  if (typeface_) cairo_font_face_destroy(typeface_);
}

std::string SheetPainter::LoadTypeface() {
  if (typeface_) return "";
  auto own = std::make_unique<OwnFace>();
  if (FT_Init_FreeType(&own->library) != 0) {
    own->library = nullptr;
    return "cannot start FreeType to load the OCR-A typeface";
  }
  if (FT_New_Face(own->library, typefacePath_.c_str(), 0, &own->face) != 0) {
    own->face = nullptr;
    return "cannot load the OCR-A typeface " + typefacePath_ + " (Debian package fonts-ocr-a)";
  }
  cairo_font_face_t* made = cairo_ft_font_face_create_for_ft_face(own->face, 0);
  // The FreeType face lives as long as cairo's font face.
  if (cairo_font_face_set_user_data(made, &FaceKey, own.get(), [](void* o) { delete static_cast<OwnFace*>(o); }) !=
      CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(made);
    return "cannot load the OCR-A typeface " + typefacePath_;
  }
  own.release();
  typeface_ = made;
  return "";
}

// The cairo font of downloaded font `font`, made once; it holds a copy of
// the font, since cairo may draw its glyphs as late as a PDF's end.
cairo_font_face_t* SheetPainter::SoftFace(int font) {
  if (auto it = softFaces_.find(font); it != softFaces_.end()) return it->second;
  cairo_font_face_t* face = cairo_user_font_face_create();
  cairo_user_font_face_set_init_func(face, InitSoftFont);
  cairo_user_font_face_set_render_glyph_func(face, RenderSoftGlyph);
  auto copy = std::make_unique<SoftFont>(capture_.fonts[static_cast<std::size_t>(font)]);
  if (cairo_font_face_set_user_data(face, &SoftFontKey, copy.get(), [](void* f) { delete static_cast<SoftFont*>(f); }) ==
      CAIRO_STATUS_SUCCESS) {
    copy.release();
  }
  softFaces_[font] = face;
  return face;
}

std::string SheetPainter::Paint(cairo_t* cr, const Sheet& sheet, const PaintOptions& options) {
  cairo_save(cr);
  if (options.paper) {
    if (cairo_surface_get_content(cairo_get_target(cr)) == CAIRO_CONTENT_ALPHA) {
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
      cairo_paint(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    } else {
      SetInk(cr, 0);
      cairo_paint(cr);
    }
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
  SetInk(cr, 1);

  // Line by line from the top and each from the left, so that a PDF reader
  // takes the text in the order it is read.
  struct Placed {
    int line;
    const PlacedCharacter* character;
  };
  std::vector<Placed> order;
  order.reserve(sheet.characters.size());
  for (const PlacedCharacter& c : sheet.characters) order.push_back({LineOf(c.y), &c});
  std::stable_sort(order.begin(), order.end(), [](const Placed& a, const Placed& b) {
    return a.line != b.line ? a.line < b.line : a.character->x < b.character->x;
  });

  // A run: characters of one line in one font, drawn and told as text at once.
  struct Run {
    int font = -2;
    int line = 0;
    std::vector<cairo_glyph_t> glyphs;
    std::string text;
    std::vector<cairo_text_cluster_t> clusters;
  } run;
  std::string error;
  auto flush = [&] {
    if (run.glyphs.empty()) return;
    cairo_set_font_face(cr, run.font < 0 ? typeface_ : SoftFace(run.font));
    cairo_set_font_size(cr, TypefaceSize);
    cairo_show_text_glyphs(cr, run.text.data(), static_cast<int>(run.text.size()), run.glyphs.data(),
                           static_cast<int>(run.glyphs.size()), run.clusters.data(),
                           static_cast<int>(run.clusters.size()), cairo_text_cluster_flags_t{});
    run.glyphs.clear();
    run.text.clear();
    run.clusters.clear();
  };
  double ink = 0;
  for (const auto& [line, c] : order) {
    if (ink > InkBudget) {
      overprinted_ = true;
      break;
    }
    unsigned long index = c->code;
    if (c->font >= 0) {
      const std::optional<SoftGlyph>& glyph = capture_.fonts[static_cast<std::size_t>(c->font)].glyphs[c->code];
      if (!glyph || glyph->width == 0 || glyph->height == 0) continue;  // the printer leaves it blank
      ink += static_cast<double>(glyph->width) * glyph->height;
    } else {
      if (error = LoadTypeface(); !error.empty()) break;
      FT_Face face = static_cast<OwnFace*>(cairo_font_face_get_user_data(typeface_, &FaceKey))->face;
      index = FT_Get_Char_Index(face, platform::Cp437ToUnicode(c->code));
      if (index == 0) continue;
      ink += ColumnWidth * LineHeight;
    }
    if (c->font != run.font || line != run.line) flush();
    run.font = c->font;
    run.line = line;
    const std::size_t before = run.text.size();
    platform::AppendUtf8(run.text, platform::Cp437ToUnicode(c->code));
    run.glyphs.push_back({index, c->x, c->y});
    run.clusters.push_back({static_cast<int>(run.text.size() - before), 1});
  }
  if (error.empty()) flush();
  cairo_restore(cr);
  if (!error.empty()) return error;
  cairo_status_t status = cairo_status(cr);
  return status == CAIRO_STATUS_SUCCESS ? "" : cairo_status_to_string(status);
}

void ScaleToSheet(cairo_t* cr, double width, double height) {
  const double scale = std::min(width / SheetWidth, height / SheetHeight);
  cairo_scale(cr, scale, scale);
}

}  // namespace formix::sheets
