// The OCR-A soft-font download, in the LaserJet build alone.
#pragma once

namespace formix {

// Asks for the font file and id and loads the font into the printer.
void DownloadSoftFont();

}  // namespace formix
