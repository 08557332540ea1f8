// The picture module, formix-pictures.so: the sheets drawn into pixels with
// cairo and FreeType and encoded for the terminal with libsixel and zlib.
// The programs load it only when a picture is first shown, so that a run
// that shows none starts without binding those libraries. Module and
// program come from the same build, so C++ types pass between them; the
// build identity, compiled into both, proves it.
#pragma once

#include <memory>
#include <string>

#include "platform/terminal_graphics.h"
#include "sheets/capture.h"

namespace formix::pictures {

// The sheets of one capture as pictures; the typeface and the soft fonts'
// faces are loaded once for all of them.
class SheetPictures {
 public:
  virtual ~SheetPictures() = default;
  // `sheet` at `dpi` dots per inch, drawn as formix-preview draws its PNG
  // files; empty with `error` set when it cannot be drawn.
  virtual platform::Picture Draw(const sheets::Sheet& sheet, int dpi, std::string& error) = 0;
};

struct PictureModule {
  // First, and of this type, in every build: a program reads it before it
  // trusts anything else of the table.
  const char* build;
  // The pictures of `capture`, which must outlive them; `typeface` is the
  // OCR-A TrueType file.
  std::unique_ptr<SheetPictures> (*sheetPictures)(const sheets::Capture& capture, const std::string& typeface);
  platform::PictureEncoders encoders;
};

// The module's one entry point, by this name.
inline constexpr const char* PictureModuleEntry = "formix_picture_module";
using PictureModuleEntryFunction = const PictureModule* (*)();

}  // namespace formix::pictures

// Defined by the module (or linked into a static program).
extern "C" const formix::pictures::PictureModule* formix_picture_module();
