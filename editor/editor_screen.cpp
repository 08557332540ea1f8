/*
 * Draws the editor's state on the screen and changes none of the text. DrawEditorScreen lays down
 * the fixed parts and RedrawText fills the 20 text rows. ShowEditorStatus then writes the numbers
 * and puts the cursor back in the text, so it belongs after other output. Text column c stands at
 * screen column c + 1, and line n at row n - TopLine + 3. Row 24 is shared by the mode word, the
 * prompt area and the length warning, with PromptColumn remembering where the last prompt began.
 */
#include "editor/editor_screen.h"

#include <algorithm>
#include <string>

#include "editor/block_commands.h"
#include "editor/editor_state.h"
#include "base/console_io.h"
#include "base/message_form.h"
#include "platform/screen_model.h"

namespace formix {
namespace {

// The left border takes column 1 and the 68 text columns 2 to 69, so the right border is at 70 and
// the legend starts at 71.
constexpr int FrameRightColumn = EditorLineWidth + 2;
constexpr int LegendColumn = FrameRightColumn + 1;
constexpr int FirstTextRow = 3;
constexpr int PromptAreaColumn = 40;
constexpr int PromptAreaRow = 24;
// "Overwrite" covers columns 11 to 19, and one blank follows.
constexpr int FirstFreeColumnOfRow24 = 21;  // after the mode word
// The marked block in reverse colours.
constexpr ColorRole MarkedColor{1, 7};

// Writes in the colours already set, so callers choose them first.
void WriteAt(int column, int row, std::string_view text) {
  GoTo(column, row);
  Write(text);
}

void DrawFrame() {
  UseColor(FrameColor);
  const std::string rule(EditorLineWidth, '\xC4');
  WriteAt(1, 2, '\xDA' + rule + '\xBF');
  for (int row = FirstTextRow; row < FirstTextRow + EditorWindowRows; ++row) {
    WriteAt(1, row, "\xB3");
    WriteAt(FrameRightColumn, row, "\xB3");
  }
  WriteAt(1, FirstTextRow + EditorWindowRows, '\xC0' + rule + '\xD9');
}

struct LegendEntry {
  int row;
  const char* key;    // in KeyColor
  const char* words;  // in NormalColor, directly behind the key
};

// Key and words together take at most 9 columns, 71 to 79.
constexpr LegendEntry Legend[] = {
    {3, "<F1> ", "for"},   {4, "", "  Help"},     {6, "", "Use Arrow"},   {7, "", " Keys to"},
    {8, "", "mov cursr"},  {10, "<INS>", "Mode"}, {11, "<Tab>", "Addr"},  {13, "<F5>", "SavFn"},
    {14, "<F6>", "ReadF"}, {15, "<F7>", "DelLn"}, {16, "<F8>", "InsLn"},  {18, " <Alt-X>", ""},
    {19, "", " to quit"},  {21, " <F10> ", "to"}, {22, "", "Save/Exit"},
};

void DrawLegend() {
  for (const LegendEntry& entry : Legend) {
    GoTo(LegendColumn, entry.row);
    UseColor(KeyColor);
    Write(entry.key);
    UseColor(NormalColor);
    Write(entry.words);
  }
}

// Line `line` in its window row, the columns of the block in reverse.
void WriteTextLine(EditorState& Editor, int line) {
  const std::string_view text = Editor.EditorLines[line].View();
  MarkedColumns marked = MarkedColumnsOf(Editor, line);
  // On its own line a search hit replaces the block marking. Its end is cut at the line's end: a
  // hit at column 66 of length 5 marks 66 to 68.
  if (Editor.ShownHit.at.line == line) {
    marked = {Editor.ShownHit.at.column, std::min(Editor.ShownHit.at.column + Editor.ShownHit.length,
        EditorLineWidth + 1)};
  }
  // Turns columns counted from 1 into offsets from 0: columns 5 up to 9 give 4 and 8. With nothing
  // marked both are the text's length, so the first write puts out the whole line.
  const auto first = static_cast<std::size_t>(marked.first == marked.end ? text.size() : marked.first - 1);
  const auto end = static_cast<std::size_t>(marked.first == marked.end ? text.size() : marked.end - 1);
  UseColor(InputColor);
  WriteAt(2, line - Editor.TopLine + FirstTextRow, text.substr(0, first));
  if (end > first) {
    UseColor(MarkedColor);
    Write(text.substr(first, end - first));
    UseColor(InputColor);
  }
  Write(text.substr(end));
}

}  // namespace

// Leaves the text rows and status values empty; callers draw them afterwards.
void DrawEditorScreen(EditorState& Editor) {
  SetBackground(0);
  ClearScreen();
  UseColor(PromptColor);
  WriteAt(1, 1, PadRight("Formix!  Mini Editor", 37));
  UseColor(NormalColor);
  // The gaps in this label leave room for the values ShowEditorStatus writes at columns 48, 65 and
  // 78.
  WriteAt(38, 1, "Last Line:    Current Line:    Column:");
  DrawFrame();
  DrawLegend();
  UseColor(NormalColor);
  WriteAt(5, 24, "Mode:");
  ShowModeWord(Editor);
}

// Reads 20 lines from TopLine on, so TopLine must not exceed 481.
void RedrawText(EditorState& Editor) {
  for (int row = 0; row < EditorWindowRows; ++row) WriteTextLine(Editor, Editor.TopLine + row);
}

void RewriteCurrentRow(EditorState& Editor) { WriteTextLine(Editor, Editor.CurrentLine); }

namespace {

// Over 400 body lines the text cannot be handed on: the operator sees it at
// once, and how to split it.
void ShowLengthWarning(EditorState& Editor) {
  constexpr std::string_view Note = "over 400: split with ^K W";
  const bool over = BodyLinesInEditor(Editor) > MaxMessageLines;
  UseColor(over ? WarningColor : NormalColor);
  WriteAt(38, 1, "Last Line:");
  UseColor(WarningColor);
  // Written every time: blanks of the same length remove the note once the body is back to 400
  // lines or fewer.
  WriteAt(platform::ScreenColumns - static_cast<int>(Note.size()), PromptAreaRow,
          over ? Note : std::string(Note.size(), ' '));
}

}  // namespace

void ShowEditorStatus(EditorState& Editor) {
  ShowLengthWarning(Editor);
  UseColor(InputColor);
  WriteAt(48, 1, RightAligned(Editor.LastLine, 3));
  WriteAt(65, 1, RightAligned(Editor.CurrentLine, 3));
  WriteAt(78, 1, RightAligned(Editor.CurrentColumn, 2));
  GoTo(Editor.CurrentColumn + 1, Editor.CurrentLine - Editor.TopLine + FirstTextRow);
}

void StartPromptArea(EditorState& Editor, int width) {
  SetBackground(0);
  // Clears from where the previous prompt began, so this must come before PromptColumn is set
  // anew.
  GoTo(std::min<int>(Editor.PromptColumn, PromptAreaColumn), PromptAreaRow);
  ClearToEndOfLine();
  // On 80 columns, width 0 starts at 40 and width 50 at 30; width 70 would give 10 and is held at
  // 21, clear of the mode word.
  Editor.PromptColumn =
      static_cast<std::int16_t>(std::clamp(platform::ScreenColumns - width, FirstFreeColumnOfRow24, PromptAreaColumn));
  GoTo(Editor.PromptColumn, PromptAreaRow);
  UseColor(PromptColor);
  SetBackground(0);
}

void ClearPromptArea(EditorState& Editor) {
  SetBackground(0);
  GoTo(std::min<int>(Editor.PromptColumn, PromptAreaColumn), PromptAreaRow);
  ClearToEndOfLine();
  Editor.PromptColumn = PromptAreaColumn;
  SetBackground(1);
}

void RefuseKey(EditorState& Editor) {
  ShowEditorStatus(Editor);
  Beep();
}

// Changes the screen only, not EditorLines. Inside the shown block the character keeps the block's
// colours.
void WriteAtCursor(EditorState& Editor, char c) {
  const MarkedColumns marked = MarkedColumnsOf(Editor, Editor.CurrentLine);
  const bool inBlock = Editor.CurrentColumn >= marked.first && Editor.CurrentColumn < marked.end;
  UseColor(inBlock ? MarkedColor : InputColor);
  GoTo(Editor.CurrentColumn + 1, Editor.CurrentLine - Editor.TopLine + FirstTextRow);
  WriteGlyph(c);
  UseColor(InputColor);
}

void ShowModeWord(EditorState& Editor) {
  UseColor(InputColor);
  // "Insert" is padded to nine columns to cover "Overwrite".
  WriteAt(11, 24, Editor.InsertMode ? "Insert   " : "Overwrite");
}

void ShowPrefixIndicator(char letter) {
  UseColor(InputColor);
  // The braces make a string of these two characters; parentheses would mean a count and a
  // character.
  WriteAt(30, 1, std::string{'^', letter});
}

// In whatever colours the command left behind, as the screen always did.
void ClearPrefixIndicator() { WriteAt(30, 1, "  "); }

}  // namespace formix
