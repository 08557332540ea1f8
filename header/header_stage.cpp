/*
 * Runs the header stage as a loop of passes over one HeaderWork, filled from the arguments. Each
 * pass takes the signature, the header fields, the page range and the date, shows the summary and
 * hands over to the print-ready menu. StartPrinting ends the loop; the other choice begins a new
 * pass on the same job.
 */
#include "header/header_stage.h"

#include <utility>

#include "header/header_fields.h"
#include "header/page_range.h"
#include "header/print_ready_menu.h"
#include "header/signature_file.h"
#include "header/signature_menu.h"
#include "platform/program_end.h"
#include "base/console_io.h"

namespace formix {
namespace {

[[noreturn]] void StopWithoutText() {
  Beep();
  EndLine();
  UseColor(WarningColor);
  Write("No text in message.  Nothing to do!");
  EndLine();
  UseColor(PromptColor);
  EndLine();
  Write("Strike any key to return to DOS ... ");
  ReadKey();
  EndLine();
  platform::EndProgram(0);
}

}  // namespace

PrintJob EnterHeaderInfo(Message message, char textSource, EditorEntry editor, const DataDirectory& data,
                         JobPreview* preview) {
  HeaderWork work;
  work.job.message = std::move(message);
  work.textSource = textSource;
  work.editor = std::move(editor);
  work.preview = preview;
  work.data = data;
  MessageHeader& header = work.job.header;
  SetBackground(0);
  header.PageCount = PageCountOf(work.job.message);
  if (header.PageCount < 1) StopWithoutText();
  EndLine();
  // Loaded once, before the loop: a new pass offers the same blocks without reading the file
  // again.
  LoadSignatureFile(work.data, work.signatures, work.job.positions);
  for (;;) {
    SelectSignature(work);
    const bool useDefaults = AskHeaderFields(header, work.data);
    AskPageRange(header, useDefaults);
    SetHeaderDate(header);
    ShowSummary(work.job);
    // work.job is a member, not a local variable, so without std::move the return would copy the
    // whole job.
    if (PrintReadyMenu(work) == PrintReadyChoice::StartPrinting) return std::move(work.job);
  }
}

void ReturnToEditor(HeaderWork& work) {
  if (work.textSource == 'E') {
    work.job.message = work.editor(&work.job.message);
  } else {
    // The editor reads the message file itself the first time, so that its
    // long lines are split as they were on the way in.
    work.textSource = 'E';
    work.job.message = work.editor(nullptr);
  }
  // The text may have grown or shrunk in the editor; the page range test and the review both rely
  // on this count.
  work.job.header.PageCount = PageCountOf(work.job.message);
}

}  // namespace formix
