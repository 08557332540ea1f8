// The header stage between intake and printing.
#pragma once

#include "base/file_lookup.h"
#include "base/message_form.h"
#include "base/print_job.h"
#include "header/editor_entry.h"
#include "header/job_preview.h"

namespace formix {

// What the stage works on from pass to pass: the job it makes, the
// signature blocks of SIG_BLKS.DAT, where the text came from, the way back
// into the mini-editor and where the stage's files are looked for.
struct HeaderWork {
  PrintJob job;
  SignatureBlockTable signatures;
  // 'E' (typed in the editor), 'F' (file from the main menu) or blank (file
  // from the command line).
  char textSource = ' ';
  EditorEntry editor;
  // The sheets of the job at the print-ready menu, when there is a preview.
  JobPreview* preview = nullptr;
  DataDirectory data;
};

// Signature block, header fields, page range, summary and print-ready menu
// for `message`, with SIG_BLKS.DAT and the help file found with `data`;
// `preview` shows the sheets at the print-ready menu. Returns the job when
// the operator starts printing; every other way out ends the program.
PrintJob EnterHeaderInfo(Message message, char textSource, EditorEntry editor, const DataDirectory& data,
                         JobPreview* preview = nullptr);

// The "!" option of the stage's menus: back into the mini-editor, then the
// page count of the text it leaves. The first time after a file was read the
// editor reads that file afresh; from then on `textSource` is 'E' and the
// editor goes on with the job's text.
void ReturnToEditor(HeaderWork& work);

}  // namespace formix
