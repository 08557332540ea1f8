// The save dialog: the editor's text into a message file, one line per
// editor line up to LastLine, 68 characters each with their trailing blanks.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_dialogs.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/file_dialog.h"
#include "platform/file_system.h"
#include "base/console_io.h"
#include "base/run_state.h"
#include "base/shared_messages.h"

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
  const std::uint8_t answer = ReadWholeKey();
  EndLine();
  return answer == 'Y' || answer == 'y';
}

// The failure on the screen with the system's error number; the editor's
// text and any file of that name stay as they were.
void ReportFailure(int error, std::string_view problem) {
  EndLine();
  UseColor(AlertColor);
  Write("ERR #");
  WriteNumber(error);
  Write(":  ");
  Write(problem);
  EndLine();
  Write("Nothing was saved; the text is still in the editor.");
  EndLine();
  Beep();
  UseColor(NormalColor);
  Write("Strike any key to continue ...");
  ReadWholeKey();
}

// An Esc or a function key typed into a name would make a file whose name no
// listing or prompt shows as it was typed.
bool HoldsControlCharacters(const FileName& name) {
  const std::string_view text = name.View();
  if (std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; })) {
    return false;
  }
  EndLine();
  UseColor(AlertColor);
  Write("A file name cannot hold control characters: nothing was saved.");
  EndLine();
  Beep();
  return true;
}

// A pipe, a device, a socket or a directory is never opened as the file.
bool IsNoFile(const FileName& name) {
  const std::string_view kind = platform::NonFileKind(name);
  if (kind.empty()) return false;
  EndLine();
  UseColor(AlertColor);
  Write(name);
  Write(" is ");
  Write(kind);
  Write(", not a file: nothing was saved.");
  EndLine();
  Beep();
  return true;
}

// The editor's lines as the file holds them, CR LF after each.
std::string EditorText() {
  std::string text;
  for (int line = 1; line <= Editor.LastLine; ++line) {
    text += Editor.EditorLines[line].View();
    text += "\r\n";
  }
  return text;
}

enum class DotLines { AsTyped, BlankInFront, LeaveSave };

// Lines that begin with "." would be skipped when the file is read back as
// a message: the operator is told which, and chooses.
DotLines AskAboutDotLines(const std::vector<int>& dotLines) {
  if (dotLines.empty()) return DotLines::AsTyped;
  EndLine();
  UseColor(WarningColor);
  WriteDotLinesNote(dotLines);
  for (;;) {
    UseColor(PromptColor);
    Write("Save as typed (Y) or with a blank in front of each (B)? ");
    const std::uint8_t answer = ReadWholeKey();
    EndLine();
    if (answer == 'Y' || answer == 'y') return DotLines::AsTyped;
    if (answer == 'B' || answer == 'b') return DotLines::BlankInFront;
    if (answer == EscKey) return DotLines::LeaveSave;
    Beep();
  }
}

// A blank in front keeps the line on the form, one column to the right; a
// full line keeps all of its text and reads back as one too wide.
std::string WithBlankInFront(std::string_view line) {
  std::string shifted = " " + std::string(line);
  if (shifted.size() > MessageLineWidth && shifted.back() == ' ') shifted.pop_back();
  return shifted;
}

// "done!" only once the new file has taken the place of the old one.
SaveOutcome WriteEditorText(platform::FileChannel& file, const FileName& name, DotLines dotLines) {
  UseColor(NormalColor);
  Write("Saving message to file ");
  Write(name);
  Write(" ... ");
  for (int line = 1; line <= Editor.LastLine; ++line) {
    const std::string_view text = Editor.EditorLines[line].View();
    const bool shift = dotLines == DotLines::BlankInFront && text.starts_with('.');
    file.Write((shift ? WithBlankInFront(text) : std::string(text)) + "\r\n");
  }
  if (const int error = file.Commit(); error != 0) {
    ReportFailure(error, "Problem writing output file!");
    return SaveOutcome::Failed;
  }
  NoteTextInFile();
  Write("done!");
  EndLine();
  return SaveOutcome::Saved;
}

SaveOutcome SaveUnderChosenName() {
  ShowFileDialogOptions(SaveDialog, TheRun.SaveFileName);
  for (;;) {
    const FileName proposed = TheRun.SaveFileName;
    if (!AskFileName(SaveDialog, TheRun.SaveFileName)) return SaveOutcome::Left;
    SetBackground(0);
    if (HoldsControlCharacters(TheRun.SaveFileName)) {
      TheRun.SaveFileName = proposed;  // never proposed again
      continue;
    }
    if (IsNoFile(TheRun.SaveFileName) || !MayWrite(TheRun.SaveFileName)) continue;
    const DotLines dotLines = AskAboutDotLines(DotLinesOf(EditorText()));
    if (dotLines == DotLines::LeaveSave) return SaveOutcome::Left;
    platform::FileChannel file;
    if (const int error = file.CreateReplacement(TheRun.SaveFileName); error != 0) {
      ReportFailure(error, "Problem opening output file!");
      return SaveOutcome::Failed;
    }
    return WriteEditorText(file, TheRun.SaveFileName, dotLines);
  }
}

}  // namespace

SaveOutcome SaveMessageText() {
  const SaveOutcome outcome = SaveUnderChosenName();
  DrawEditorScreen();
  RedrawText();
  return outcome;
}

}  // namespace formix
