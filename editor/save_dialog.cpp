// The save dialog: the editor's text into a message file, one line per
// editor line up to LastLine, 68 characters each with their trailing blanks.
#include "editor/editor_dialogs.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/file_dialog.h"
#include "platform/file_system.h"
#include "base/console_io.h"
#include "base/run_state.h"

namespace formix {
namespace {

constexpr FileDialogTexts SaveDialog{
    .title = "Save message text into a disk file",
    .changeDirectory = " To change current directory",
    .leave = " To abort saving file and continue",
    .useProposed = " To save message into ",
    .helpKey = "               ?    ",
    .otherName = " Or enter a different filename for message text",
    .prompt = "Enter filename to save message text (or other option) ",
    .helpTopic = "edsave",
};

// Whether the file may be written: it does not exist yet (here, not along
// PATH), or the operator agrees to overwrite it.
bool MayWrite(const FileName& name) {
  if (!platform::FileExists(name)) return true;
  EndLine();
  UseColor(WarningColor);
  Write("File already exists.");
  EndLine();
  UseColor(PromptColor);
  Write("  Do you want to overwrite current file, ");
  Write(name);
  Write("?");
  const std::uint8_t answer = ReadKey();
  EndLine();
  return answer == 'Y' || answer == 'y';
}

void ReportCreateFailure(int error) {
  EndLine();
  UseColor(AlertColor);
  Write("ERR #");
  WriteNumber(error);
  Write(":  Problem opening output file!");
  EndLine();
  Beep();
  UseColor(NormalColor);
  Write("Strike any key to continue ...");
  ReadKey();
}

void WriteEditorText(const FileName& name) {
  UseColor(NormalColor);
  Write("Saving message to file ");
  Write(name);
  Write(" ... ");
  for (int line = 1; line <= Editor.LastLine; ++line) {
    WorkFile.Write(Editor.EditorLines[line].View());
    WorkFile.Write("\r\n");
  }
  Write("done!");
  EndLine();
  WorkFile.Close();
}

void SaveUnderChosenName() {
  ShowFileDialogOptions(SaveDialog, TheRun.SaveFileName);
  for (;;) {
    if (!AskFileName(SaveDialog, TheRun.SaveFileName)) return;
    SetBackground(0);
    if (!MayWrite(TheRun.SaveFileName)) continue;
    if (const int error = WorkFile.Create(TheRun.SaveFileName); error != 0) {
      ReportCreateFailure(error);
    } else {
      WriteEditorText(TheRun.SaveFileName);
    }
    return;
  }
}

}  // namespace

void SaveMessageText() {
  SaveUnderChosenName();
  DrawEditorScreen();
  RedrawText();
}

}  // namespace formix
