// The soft-font download of the LaserJet program's main menu (key L): the
// font file and id asked for, then the font sent.
#pragma once

#include "platform/byte_sink.h"
#include "printing/printer_profile.h"
#include "shell/printer_option.h"

namespace formix {

// A PrinterOptionDialogue; the answers become the defaults offered next time.
void DownloadSoftFont(const PrinterProfile& printer, platform::ByteSink& out);

}  // namespace formix
