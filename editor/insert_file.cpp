// Reading a message file into the editor from the cursor line on, over the
// lines that are there; lines wider than the editor are split and reported.
#include "editor/editor_dialogs.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/file_dialog.h"
#include "editor/line_editing.h"
#include "editor/text_anchor.h"
#include "base/console_io.h"
#include "base/file_lookup.h"
#include "base/message_line.h"
#include "base/message_form.h"
#include "base/shared_messages.h"

namespace formix {
namespace {

constexpr FileDialogTexts ReadDialog{
    .title = "Read (insert) disk file into message",
    .changeDirectory = " To change to different directory",
    .leave = " To abort reading file and return to editor",
    .useProposed = " To read message from ",
    .helpKey = "               ?   ",
    .otherName = " Or enter a different filename to read text from",
    .prompt = "Enter filename to insert into message (or other option) ",
    .helpTopic = "edread",
};

// False when the operator leaves with Esc.
bool ChooseFile(EditorState& Editor) {
  ShowFileDialogOptions(ReadDialog, Editor.InsertFileName);
  EndLine();
  UseColor(NormalColor);
  Write("Note:  file will be inserted starting at current line of the message;");
  EndLine();
  Write("       any subsequent text will be overwritten by the inserted file.");
  EndLine();
  return AskFileName(ReadDialog, Editor.data, Editor.InsertFileName);
}

void ReportSplit(EditorState& Editor) {
  Write("\r\n");
  Write("Splitting Line ");
  Write(RightAligned(Editor.CurrentLine, 2));
  Write(" into two lines:");
  EndLine();
  Write(" -> ");
  Write(Editor.EditorLines[Editor.CurrentLine].View());
  Write("\r\n");
  EndLine();
}

// Where a split of `text` breaks it: after the last blank in the first 68
// columns, or hard after column 68.
std::size_t BreakColumn(std::string_view text) {
  const std::size_t blank = text.substr(0, EditorLineWidth).rfind(' ');
  return blank == std::string_view::npos ? EditorLineWidth : blank + 1;
}

// Places WorkLine at CurrentLine; a split line takes as many of the next
// lines as its text needs, and CurrentLine ends on the last of them.
// Returns whether the line was split; `truncated` tells whether line 500
// had no room for the rest.
bool PlaceLine(EditorState& Editor, bool& truncated) {
  const Text<255> whole = Editor.WorkLine;
  std::string_view rest = whole.View();
  rest = rest.substr(0, rest.find_last_not_of(' ') + 1);
  if (rest.size() > EditorLineWidth && Editor.CurrentLine < EditorLineCapacity) {
    // The carried part overwrites the next line like any inserted line; it
    // must not be joined to the old text there and re-wrapped with it.
    Editor.EditorLines.Set(Editor.CurrentLine + 1, Editor.BlankLine);
  }
  ForgetTextLoss(Editor);
  ReflowLine(Editor);
  if (TextWasLost(Editor)) truncated = true;
  bool split = false;
  for (; rest.size() > EditorLineWidth && Editor.CurrentLine < EditorLineCapacity; rest = rest.substr(BreakColumn(rest))) {
    ReportSplit(Editor);
    split = true;
    ++Editor.CurrentLine;
  }
  return split;
}

// The lines of the open file from here to its end that would have been read in.
int LinesLeftInFile(platform::FileChannel& file, TextWatch& watch) {
  int lines = 0;
  while (!file.AtTextEnd()) {
    const CleanedLine line = ReadCleanedLine(file);
    if (!watch.Verdict(line).empty()) break;
    if (!line.text.starts_with('.')) ++lines;
  }
  return lines;
}

// A disk image or a sparse file: what it held so far is in, the rest is not read.
void ReportNoMessage(EditorState& Editor, std::string_view why) {
  Beep();
  EndLine();
  UseColor(AlertColor);
  WriteGlyphs(Editor.InsertFileName);
  Write(" is no message file: ");
  Write(why);
  Write(";");
  EndLine();
  Write("the rest of it is not read.");
  EndLine();
}

// `leftOut`: whole lines of the file that found no room.
void WriteTruncationNote(int leftOut) {
  Beep();
  EndLine();
  UseColor(AlertColor);
  Write("Note, input file had more lines than editor had available.");
  EndLine();
  Write("Input file was truncated!");
  EndLine();
  if (leftOut == 1) {
    Write("The last line of the file is left out.");
    EndLine();
  } else if (leftOut > 1) {
    Write("The last ");
    WriteNumber(leftOut);
    Write(" lines of the file are left out.");
    EndLine();
  }
}

// The label after a file's "!" line, as the editor will hold it (capitals,
// no trailing blanks), so that handing the text back can tell it from typing.
void NoteFileSeparator(EditorState& Editor, std::string_view line) {
  const EditorLine held = MakeEditorLine(line);
  const std::string_view text = held.View();
  const std::size_t end = text.find_last_not_of(' ');
  Editor.FileSeparatorLabel = end == std::string_view::npos ? std::string_view() : text.substr(1, end);
  Editor.HasFileSeparatorLabel = true;
}

// Reads the open file into the lines from CurrentLine on. Returns whether
// there is something the operator must read before going on.
bool ReadOpenFile(EditorState& Editor, platform::FileChannel& file) {
  Write("Reading input file ... ");
  EndLine();
  Editor.CurrentColumn = 1;
  Editor.WorkLine.Clear();
  bool problem = false;
  bool truncated = false;
  file.TakeByteOrderMark();
  TextWatch watch(file);
  while (!file.AtTextEnd() && Editor.CurrentLine <= EditorLineCapacity) {
    WriteReadingProgress(Editor.CurrentLine);
    const CleanedLine read = ReadCleanedLine(file);
    if (const std::string_view why = watch.Verdict(read); !why.empty()) {
      ReportNoMessage(Editor, why);
      file.Close();
      return true;
    }
    Editor.WorkLine = read.text;
    if (Editor.WorkLine.First() == '.') continue;
    if (Editor.WorkLine.First() == '!') NoteFileSeparator(Editor, read.text);
    const int placedAt = Editor.CurrentLine;
    problem = PlaceLine(Editor, truncated) || problem;
    if (read.replaced) {
      ReportFileLine("Line ", placedAt, CannotPrint, read.text);
      problem = true;
    }
    ++Editor.CurrentLine;
  }
  if (Editor.CurrentLine - 1 > Editor.LastLine) Editor.LastLine = static_cast<std::int16_t>(Editor.CurrentLine - 1);
  const int leftOut = LinesLeftInFile(file, watch);
  if (truncated || leftOut > 0) {
    WriteTruncationNote(leftOut);
    problem = true;
  }
  file.Close();
  return problem;
}

void ReportNotOpened(EditorState& Editor, const FileLookup& lookup) {
  Beep();
  UseColor(AlertColor);
  Write("File: ");
  WriteGlyphs(Editor.InsertFileName);
  Write(WhyNotOpened(lookup));
  Write("!  ");
  EndLine();
}

}  // namespace

void InsertFile(EditorState& Editor, bool interactive) {
  if (interactive && !ChooseFile(Editor)) {
    DrawEditorScreen(Editor);
    RedrawText(Editor);
    return;
  }
  const std::int16_t startLine = Editor.CurrentLine;
  NoteEditAt(Editor, startLine, 1);
  EndLine();
  UseColor(NormalColor);
  bool problem = true;
  platform::FileChannel file;
  if (const FileLookup lookup = OpenOnPath(Editor.InsertFileName, Editor.data, file)) {
    problem = ReadOpenFile(Editor, file);
  } else {
    ReportNotOpened(Editor, lookup);
  }
  if (problem) {
    EndLine();
    UseColor(PromptColor);
    Write("Strike any key to continue ... ");
    ReadKey();
  }
  Editor.CurrentLine = startLine;
  Editor.CurrentColumn = 1;
}

}  // namespace formix
