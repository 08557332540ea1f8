// The page loop, the MFR section and the LaserJet soft-font download.
#pragma once

namespace formix {

// Prints pages StartPage to StopPage; sets CurrentPage and PrintCompleted.
bool PrintPages();

// The MFR dialogue and the profile's MFR stream.
void PrintMfr();

// LaserJet build: loads the OCR-A soft font into the printer.
void DownloadSoftFont();

}  // namespace formix
