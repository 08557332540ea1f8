// The summary of a pass and the print-ready menu.
#pragma once

#include "base/print_job.h"
#include "header/header_stage.h"

namespace formix {

// Everything the pass has set, one row each, on a cleared screen.
void ShowSummary(const PrintJob& job);

enum class PrintReadyChoice { StartPrinting, ReEnterHeader };

// Acts on keys until the operator starts printing (Enter) or asks for a new
// pass ("R"). Review, the editor (through `editor`) and help come back to the
// summary; a confirmed Esc ends the program. "P" shows the sheets through
// `work.preview` and comes back to the menu as it was; its warning, when
// there is one, stands above "Waiting ".
PrintReadyChoice PrintReadyMenu(HeaderWork& work);

}  // namespace formix
