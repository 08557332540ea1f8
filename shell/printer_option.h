// The printer's own option of the main menu (key L): a dialogue that only
// the program of that printer carries, such as the LaserJet's soft-font
// download. Its entry point hands it to the run.
#pragma once

#include <functional>

#include "base/file_lookup.h"
#include "platform/byte_sink.h"
#include "printing/printer_profile.h"

namespace formix {

// Talks to the operator, reads the files it needs as found with `data`, and
// sends what the printer is to receive to `out`; empty for a printer
// without such an option.
using PrinterOptionDialogue =
    std::function<void(const PrinterProfile& printer, const DataDirectory& data, platform::ByteSink& out)>;

}  // namespace formix
