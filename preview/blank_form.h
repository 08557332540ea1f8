// The blank DD173/2 that a message centre has as a PDF: its first page drawn
// under each form sheet, as vectors, through poppler.
#pragma once

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>

namespace formix::preview {

class BlankForm {
 public:
  struct Opened;
  // The first page of the PDF file `path`. A page that is not US Letter is
  // refused, or with `fit` scaled to it and `note` says so. Nothing, with
  // `error` saying why, when the file cannot be read, is no PDF or has no
  // page.
  static std::optional<BlankForm> Open(const std::string& path, bool fit, std::string& error, std::string& note);

  // Draws the page onto a context whose user space is points (1/72 inch) of
  // a Letter sheet.
  void Draw(cairo_t* cr) const;

  BlankForm(BlankForm&&) noexcept;
  BlankForm& operator=(BlankForm&&) noexcept;
  ~BlankForm();

 private:
  explicit BlankForm(std::unique_ptr<Opened> opened);
  std::unique_ptr<Opened> opened_;
};

}  // namespace formix::preview
