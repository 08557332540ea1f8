// The page loop, the MFR section and the LaserJet soft-font download.
#pragma once

namespace formix {

// Prints pages StartPage to StopPage (at most PageCount) with the dialogue
// between forms; sets CurrentPage and PrintCompleted and returns the latter
// (false when the operator stopped at a form).
bool PrintPages();

// After PrintPages: true when the run went past the message's last page
// without an Esc and there is an MFR section to print.
bool MfrIsDue();

// The MFR dialogue and the profile's MFR stream.
void PrintMfr();

// LaserJet build: loads the OCR-A soft font into the printer.
void DownloadSoftFont();

}  // namespace formix
