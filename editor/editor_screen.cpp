#include "editor/editor_screen.h"

#include <string>

#include "editor/editor_state.h"
#include "platform/console.h"
#include "shell/run_state.h"

namespace formix {
namespace {

using platform::GoTo;
using platform::SetBackground;
using platform::SetTextColor;
using platform::Write;

constexpr int TextColor = 7, TextBackground = 1;
constexpr int TitleText = 14, LabelText = 3, LegendKey = 12, FrameText = 2;
constexpr int FrameRightColumn = EditorLineWidth + 2;
constexpr int LegendColumn = FrameRightColumn + 1;
constexpr int FirstTextRow = 3;

void UseTextColors() {
  SetTextColor(TextColor);
  SetBackground(TextBackground);
}

void WriteAt(int column, int row, std::string_view text) {
  GoTo(column, row);
  Write(text);
}

void DrawFrame() {
  SetTextColor(FrameText);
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
  const char* key;    // colour 12
  const char* words;  // colour 3, directly behind the key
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
    SetTextColor(LegendKey);
    Write(entry.key);
    SetTextColor(LabelText);
    Write(entry.words);
  }
}

}  // namespace

void DrawEditorScreen() {
  SetBackground(0);
  platform::ClearScreen();
  SetTextColor(TitleText);
  WriteAt(1, 1, PadRight("Formix!  Mini Editor", 37));
  SetTextColor(LabelText);
  WriteAt(38, 1, "Last Line:    Current Line:    Column:");
  DrawFrame();
  DrawLegend();
  SetTextColor(LabelText);
  WriteAt(5, 24, "Mode:");
  ShowModeWord();
}

void RedrawText() {
  UseTextColors();
  for (int row = 0; row < EditorWindowRows; ++row) {
    WriteAt(2, FirstTextRow + row, Editor.EditorLines[Editor.TopLine + row].View());
  }
}

void RewriteCurrentRow() {
  UseTextColors();
  WriteAt(2, Editor.CurrentLine - Editor.TopLine + FirstTextRow, Editor.EditorLines[Editor.CurrentLine].View());
}

void ShowEditorStatus() {
  UseTextColors();
  WriteAt(48, 1, RightAligned(Editor.LastLine, 3));
  WriteAt(65, 1, RightAligned(Editor.CurrentLine, 3));
  WriteAt(78, 1, RightAligned(Editor.CurrentColumn, 2));
  GoTo(Editor.CurrentColumn + 1, Editor.CurrentLine - Editor.TopLine + FirstTextRow);
}

void WriteAtCursor(char c) {
  UseTextColors();
  GoTo(Editor.CurrentColumn + 1, Editor.CurrentLine - Editor.TopLine + FirstTextRow);
  platform::WriteGlyph(c);
}

void ShowModeWord() {
  UseTextColors();
  WriteAt(11, 24, TheRun.InsertMode ? "Insert   " : "Overwrite");
}

void ShowPrefixIndicator(char letter) {
  UseTextColors();
  WriteAt(30, 1, std::string{'^', letter});
}

// In whatever colours the command left behind, as the screen always did.
void ClearPrefixIndicator() { WriteAt(30, 1, "  "); }

}  // namespace formix
