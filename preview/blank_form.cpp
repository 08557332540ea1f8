/*
 * Loads the first page of a PDF with poppler and draws it into a cairo context at US Letter size.
 * Open makes the checks and gathers the handles in an Opened, which then belongs to the BlankForm;
 * Draw only reads them, so one form can serve many sheets. The flag that Open sets for a page of
 * another size is what makes Draw scale it.
 */
#include "preview/blank_form.h"

#include <poppler.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace formix::preview {
namespace {

constexpr double LetterWidth = 8.5 * 72, LetterHeight = 11 * 72;
// A page within half a millimetre of Letter is Letter: PDF makers round.
constexpr double Tolerance = 1.5;

std::string Inches(double points) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", points / 72);
  return text;
}

}  // namespace

// Releases the handles in the reverse order of their making. Open may return at any step, so those
// not yet made are still null and are skipped.
struct BlankForm::Opened {
  GBytes* bytes = nullptr;
  PopplerDocument* document = nullptr;
  PopplerPage* page = nullptr;
  double width = 0, height = 0;  // the page's, in points
  bool fit = false;
  ~Opened() {
    if (page) g_object_unref(page);
    if (document) g_object_unref(document);
    if (bytes) g_bytes_unref(bytes);
  }
};

BlankForm::BlankForm(std::unique_ptr<Opened> opened) : opened_(std::move(opened)) {}
// These are defaulted here and not in the header because deleting an Opened needs its full
// definition.
BlankForm::BlankForm(BlankForm&&) noexcept = default;
BlankForm& BlankForm::operator=(BlankForm&&) noexcept = default;
BlankForm::~BlankForm() = default;

std::optional<BlankForm> BlankForm::Open(const std::string& path, bool fit, std::string& error, std::string& note) {
  // A blank form is a page of boxes and words, a scan of one a few megabytes.
  constexpr std::uintmax_t MaxBytes = 64 << 20;
  std::error_code unknown;
  // A failed file_size returns the largest value of its type, which would pass for a huge file;
  // with !unknown the failure is left for the read below to report.
  if (std::filesystem::is_regular_file(path, unknown) && std::filesystem::file_size(path, unknown) > MaxBytes &&
      !unknown) {
    error = "the blank form " + path + " is larger than 64 MiB, far more than a page of a form";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the blank form " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "cannot read the blank form " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  auto opened = std::make_unique<Opened>();
  // g_bytes_new copies the data, so the document does not depend on the local string.
  opened->bytes = g_bytes_new(data.data(), data.size());
  GError* failure = nullptr;
  opened->document = poppler_document_new_from_bytes(opened->bytes, nullptr, &failure);
  if (!opened->document) {
    error = "cannot read the blank form " + path + ": it is no PDF that poppler can open" +
            (failure && failure->message ? std::string(" (") + failure->message + ")" : "");
    if (failure) g_error_free(failure);
    return std::nullopt;
  }
  if (poppler_document_get_n_pages(opened->document) < 1 || !(opened->page = poppler_document_get_page(opened->document, 0))) {
    error = "the blank form " + path + " has no page";
    return std::nullopt;
  }
  poppler_page_get_size(opened->page, &opened->width, &opened->height);
  // Width and height are compared in that order: 611 x 791 points passes and is drawn unscaled,
  // while 792 x 612, Letter on its side, does not.
  const bool letter = std::abs(opened->width - LetterWidth) <= Tolerance && std::abs(opened->height - LetterHeight) <= Tolerance;
  if (!letter) {
    const std::string size = Inches(opened->width) + " x " + Inches(opened->height) + " inches";
    if (!fit) {
      error = "the blank form " + path + " is " + size +
              ", not US Letter (8.50 x 11.00 inches): the text would miss its boxes; --fit scales it to Letter";
      return std::nullopt;
    }
    opened->fit = true;
    // The smaller ratio keeps the whole page on the sheet: A4, 595 x 842 points, gives 1.03 across
    // and 0.94 down, so the note says 94%.
    const double scale = std::min(LetterWidth / opened->width, LetterHeight / opened->height);
    note = "the blank form " + path + " is " + size + ", not US Letter: scaled to " +
           std::to_string(static_cast<int>(std::lround(scale * 100))) + "% to fit (--fit)";
  }
  return BlankForm(std::move(opened));
}

void BlankForm::Draw(cairo_t* cr) const {
  cairo_save(cr);
  if (opened_->fit) {
    // Scaled to fit, kept in proportion and centred.
    const double scale = std::min(LetterWidth / opened_->width, LetterHeight / opened_->height);
    // Moving before scaling keeps the offsets in points of the sheet. A4 becomes about 560 points
    // wide, which leaves 26 on each side and none above or below.
    cairo_translate(cr, (LetterWidth - opened_->width * scale) / 2, (LetterHeight - opened_->height * scale) / 2);
    cairo_scale(cr, scale, scale);
  }
  poppler_page_render_for_printing(opened_->page, cr);
  cairo_restore(cr);
}

}  // namespace formix::preview
