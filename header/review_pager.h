// The review of the text on the screen before printing.
#pragma once

namespace formix {

// The message body in screens of 20 lines, the lines of one printed page
// each, then the MFR section on one more screen. Esc on a page returns at once.
void ReviewMessage();

}  // namespace formix
