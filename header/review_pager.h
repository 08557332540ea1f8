// The review of the text on the screen before printing.
#pragma once

#include "base/print_job.h"

namespace formix {

// The message body in screens of 20 lines, the lines of one printed page
// each, then the MFR section on one more screen. Esc on a page returns at once.
void ReviewMessage(const PrintJob& job);

}  // namespace formix
