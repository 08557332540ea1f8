#include "editor/editor_screen.h"

#include <string>

#include "editor/editor_state.h"
#include "base/console_io.h"
#include "base/run_state.h"

namespace formix {
namespace {

constexpr int FrameRightColumn = EditorLineWidth + 2;
constexpr int LegendColumn = FrameRightColumn + 1;
constexpr int FirstTextRow = 3;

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

}  // namespace

void DrawEditorScreen() {
  SetBackground(0);
  ClearScreen();
  UseColor(PromptColor);
  WriteAt(1, 1, PadRight("Formix!  Mini Editor", 37));
  UseColor(NormalColor);
  WriteAt(38, 1, "Last Line:    Current Line:    Column:");
  DrawFrame();
  DrawLegend();
  UseColor(NormalColor);
  WriteAt(5, 24, "Mode:");
  ShowModeWord();
}

void RedrawText() {
  UseColor(InputColor);
  for (int row = 0; row < EditorWindowRows; ++row) {
    WriteAt(2, FirstTextRow + row, Editor.EditorLines[Editor.TopLine + row].View());
  }
}

void RewriteCurrentRow() {
  UseColor(InputColor);
  WriteAt(2, Editor.CurrentLine - Editor.TopLine + FirstTextRow, Editor.EditorLines[Editor.CurrentLine].View());
}

void ShowEditorStatus() {
  UseColor(InputColor);
  WriteAt(48, 1, RightAligned(Editor.LastLine, 3));
  WriteAt(65, 1, RightAligned(Editor.CurrentLine, 3));
  WriteAt(78, 1, RightAligned(Editor.CurrentColumn, 2));
  GoTo(Editor.CurrentColumn + 1, Editor.CurrentLine - Editor.TopLine + FirstTextRow);
}

void WriteAtCursor(char c) {
  UseColor(InputColor);
  GoTo(Editor.CurrentColumn + 1, Editor.CurrentLine - Editor.TopLine + FirstTextRow);
  WriteGlyph(c);
}

void ShowModeWord() {
  UseColor(InputColor);
  WriteAt(11, 24, TheRun.InsertMode ? "Insert   " : "Overwrite");
}

void ShowPrefixIndicator(char letter) {
  UseColor(InputColor);
  WriteAt(30, 1, std::string{'^', letter});
}

// In whatever colours the command left behind, as the screen always did.
void ClearPrefixIndicator() { WriteAt(30, 1, "  "); }

}  // namespace formix
