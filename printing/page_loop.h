// The page loop: the forms of the run, one after the other, with the
// operator's dialogue between them.
#pragma once

#include "base/run_state.h"
#include "printing/printer_profile.h"

namespace formix {

// Prints pages StartPage to StopPage (at most PageCount) with the dialogue
// between forms; sets CurrentPage and PrintCompleted and returns the latter
// (false when the operator stopped at a form).
bool PrintPages();

// After PrintPages: true when the run went past the message's last page
// without an Esc and there is an MFR section to print.
bool MfrIsDue();

// Form `page` of the run's message: its header, positions and lines. The
// page lives as long as the run state does.
FormPage FormPageOf(const RunState& run, int page);

}  // namespace formix
