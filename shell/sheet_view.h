// The sheets of the job as it stands, before anything is printed: P at the
// print-ready menu. The job is printed into memory by the build's own
// printer profile and read back as formix-preview reads a capture, so what
// shows is what the printer would receive. Pictures where the terminal
// shows them (sixel, kitty), else the sheet in text at the printer's grid.
#pragma once

#include <string>

namespace formix {

// What the job's printer bytes would lose or misplace (characters past the
// right margin, ink in the unprintable band), as one line of at most 80
// characters; empty when nothing.
std::string JobWarning();

// Shows the sheets until Esc or Enter; the screen is then as it was before.
// PgDn, PgUp and Space go from sheet to sheet, the cursor keys scroll the text.
void ShowJobSheets();

}  // namespace formix
