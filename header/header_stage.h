// The header stage between intake and printing.
#pragma once

#include <cstdint>

#include "header/editor_entry.h"
#include "header/job_preview.h"

namespace formix {

// Signature block, header fields, page range, summary and print-ready menu.
// `textSource` is 'E' (typed in the editor), 'F' (file from the main menu) or
// blank (file from the command line); `editor` is the way back into the
// mini-editor, `preview` the sheets of the job at the print-ready menu.
// Returns when the operator starts printing; every other way out ends the
// program.
void EnterHeaderInfo(char textSource, EditorEntry editor, JobPreview* preview = nullptr);

// Pages of 20 message lines, rounded up.
std::int16_t ComputePageCount();

// The "!" option of the stage's menus: back into the mini-editor, then the
// page count of the text it leaves. The first time after a file was read the
// editor reads that file afresh; from then on `textSource` is 'E' and the
// editor goes on with the text of the store.
void ReturnToEditor(char& textSource, EditorEntry editor);

}  // namespace formix
