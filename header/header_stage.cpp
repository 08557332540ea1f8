#include "header/header_stage.h"

#include "header/header_fields.h"
#include "header/page_range.h"
#include "header/print_ready_menu.h"
#include "header/signature_file.h"
#include "header/signature_menu.h"
#include "platform/program_end.h"
#include "base/console_io.h"
#include "base/run_state.h"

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
  ReadWholeKey();
  EndLine();
  platform::EndProgram(0);
}

}  // namespace

void EnterHeaderInfo(char textSource, EditorEntry editor, JobPreview* preview) {
  SetBackground(0);
  TheRun.MessageHeader.PageCount = ComputePageCount();
  if (TheRun.MessageHeader.PageCount < 1) StopWithoutText();
  EndLine();
  LoadSignatureFile();
  for (;;) {
    SelectSignature(textSource, editor);
    const bool useDefaults = AskHeaderFields();
    AskPageRange(useDefaults);
    SetHeaderDate();
    ShowSummary();
    if (PrintReadyMenu(textSource, editor, preview) == PrintReadyChoice::StartPrinting) return;
  }
}

std::int16_t ComputePageCount() {
  return static_cast<std::int16_t>((TheRun.MessageLineCount + LinesPerPage - 1) / LinesPerPage);
}

void ReturnToEditor(char& textSource, EditorEntry editor) {
  if (textSource == 'E') {
    editor(true);
  } else {
    // The editor reads the message file itself the first time, so that its
    // long lines are split as they were on the way in.
    textSource = 'E';
    TheRun.InsertFileName = TheRun.MessageFileName;
    editor(false);
  }
  TheRun.MessageHeader.PageCount = ComputePageCount();
}

}  // namespace formix
