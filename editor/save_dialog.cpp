// The save dialog: the editor's text into a message file, one line per
// editor line up to LastLine, 68 characters each with their trailing blanks.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "editor/block_commands.h"
#include "editor/editor_dialogs.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/file_dialog.h"
#include "platform/file_system.h"
#include "base/console_io.h"
#include "base/message_form.h"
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

// The same dialog for a block: only what it says differs.
constexpr FileDialogTexts BlockDialog = [] {
  FileDialogTexts dialog = SaveDialog;
  dialog.title = "Write the marked block into a disk file";
  dialog.leave = " To abort writing the block and continue";
  dialog.useProposed = " To write the block into ";
  dialog.otherName = " Or enter a different filename for the block";
  dialog.prompt = "Enter filename to write the block to (or other option) ";
  return dialog;
}();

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
  const std::uint8_t answer = ReadKey().character;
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
  ReadKey();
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

// What a save writes: the editor's whole text, or the marked block alone,
// which leaves the text as much in memory only as it was.
struct SaveWhat {
  const FileDialogTexts& dialog;
  FileName& name;
  std::string_view doing;
  bool wholeText;
};

// The lines a save writes, as the file holds them, CR LF after each.
std::string TextToSave(EditorState& Editor, const SaveWhat& what) {
  std::string text;
  auto add = [&text](std::string_view line) {
    text += line;
    text += "\r\n";
  };
  if (what.wholeText) {
    for (int line = 1; line <= Editor.LastLine; ++line) add(Editor.EditorLines[line].View());
  } else {
    Lines block = BlockText(Editor);
    // A block that ends at column 1 ends with the line break before it: the
    // empty piece after that break is no line of the file.
    if (block.size() > 1 && block.back().empty()) block.pop_back();
    for (const std::string& line : block) add(line);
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
    const std::uint8_t answer = ReadKey().character;
    EndLine();
    if (answer == 'Y' || answer == 'y') return DotLines::AsTyped;
    if (answer == 'B' || answer == 'b') return DotLines::BlankInFront;
    if (answer == EscKey) return DotLines::LeaveSave;
    Beep();
  }
}

// A blank in front of each line that begins with "." keeps it on the form,
// one column to the right; a full line keeps all of its text and reads back
// as one too wide.
std::string WithBlanksInFront(std::string_view text) {
  std::string shifted;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    std::string line(text.substr(start, end - start));
    if (line.starts_with('.')) {
      line.insert(0, 1, ' ');
      if (line.size() > MessageLineWidth && line.back() == ' ') line.pop_back();
    }
    shifted += line + "\r\n";
    start = end + 2;
  }
  return shifted;
}

// "done!" only once the new file has taken the place of the old one.
SaveOutcome WriteEditorText(EditorState& Editor, platform::FileChannel& file, const SaveWhat& what,
                            std::string_view text) {
  UseColor(NormalColor);
  Write(what.doing);
  Write(what.name);
  Write(" ... ");
  // A line at a time, as a disk that fails part of the way would take them.
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start) + 2;
    file.Write(text.substr(start, end - start));
    start = end;
  }
  if (const int error = file.Commit(); error != 0) {
    ReportFailure(error, "Problem writing output file!");
    return SaveOutcome::Failed;
  }
  if (what.wholeText) NoteTextInFile(Editor);
  Write("done!");
  EndLine();
  return SaveOutcome::Saved;
}

SaveOutcome SaveUnderChosenName(EditorState& Editor, const SaveWhat& what) {
  ShowFileDialogOptions(what.dialog, what.name);
  for (;;) {
    const FileName proposed = what.name;
    if (!AskFileName(what.dialog, Editor.data, what.name)) return SaveOutcome::Left;
    SetBackground(0);
    if (HoldsControlCharacters(what.name)) {
      what.name = proposed;  // never proposed again
      continue;
    }
    if (IsNoFile(what.name) || !MayWrite(what.name)) continue;
    const std::string text = TextToSave(Editor, what);
    const DotLines dotLines = AskAboutDotLines(DotLinesOf(text));
    if (dotLines == DotLines::LeaveSave) return SaveOutcome::Left;
    platform::FileChannel file;
    if (const int error = file.CreateReplacement(what.name); error != 0) {
      ReportFailure(error, "Problem opening output file!");
      return SaveOutcome::Failed;
    }
    return WriteEditorText(Editor, file, what, dotLines == DotLines::BlankInFront ? WithBlanksInFront(text) : text);
  }
}

SaveOutcome SaveAndRedraw(EditorState& Editor, const SaveWhat& what) {
  const SaveOutcome outcome = SaveUnderChosenName(Editor, what);
  DrawEditorScreen(Editor);
  RedrawText(Editor);
  return outcome;
}

}  // namespace

SaveOutcome SaveMessageText(EditorState& Editor) {
  return SaveAndRedraw(Editor, {SaveDialog, Editor.SaveFileName, "Saving message to file ", true});
}

SaveOutcome WriteBlockToFile(EditorState& Editor) {
  return SaveAndRedraw(Editor, {BlockDialog, Editor.BlockFileName, "Writing block to file ", false});
}

}  // namespace formix
