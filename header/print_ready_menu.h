// The summary of a pass and the print-ready menu.
#pragma once

#include "header/editor_entry.h"
#include "header/job_preview.h"

namespace formix {

// Everything the pass has set, one row each, on a cleared screen.
void ShowSummary();

enum class PrintReadyChoice { StartPrinting, ReEnterHeader };

// Acts on keys until the operator starts printing (Enter) or asks for a new
// pass ("R"). Review, the editor (through `editor`) and help come back to the
// summary; a confirmed Esc ends the program. "P" shows the sheets through
// `preview` and comes back to the menu as it was; `preview`'s warning, when
// there is one, stands above "Waiting ".
PrintReadyChoice PrintReadyMenu(char& textSource, EditorEntry editor, JobPreview* preview = nullptr);

}  // namespace formix
