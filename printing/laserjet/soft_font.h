// The OCR-A soft-font download, in the LaserJet build alone.
#pragma once

#include <string_view>

namespace formix {

inline constexpr std::string_view DefaultSoftFontFile = "OCR-A.FNT";

// Asks for the font file and id and loads the font into the printer.
void DownloadSoftFont();

}  // namespace formix
