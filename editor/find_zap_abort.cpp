// Find and zap, which ask in the prompt area at row 24 from column 40, and
// the program-abort dialog.
#include <algorithm>
#include <string>

#include "editor/editor_dialogs.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/text_anchor.h"
#include "platform/program_end.h"
#include "base/console_io.h"
#include "base/help_viewer.h"

namespace formix {
namespace {

constexpr int PromptAreaColumn = 40;
constexpr int PromptAreaRow = 24;
constexpr std::size_t SearchTextLimit = 20;

void StartPromptArea() {
  GoTo(PromptAreaColumn, PromptAreaRow);
  UseColor(PromptColor);
  SetBackground(0);
}

void ClearPromptArea() {
  SetBackground(0);
  GoTo(PromptAreaColumn, PromptAreaRow);
  ClearToEndOfLine();
  SetBackground(1);
}

// The first place from CurrentLine, column `fromColumn`, up to line
// LastLine that holds `text`; line 0 when there is none. The last line of
// the text is searched too: what was typed last is found like the rest.
struct Hit {
  int line = 0;
  int column = 0;
};

Hit Search(std::string_view text, int fromColumn) {
  auto from = static_cast<std::size_t>(fromColumn - 1);
  for (int line = Editor.CurrentLine; line <= Editor.LastLine; ++line, from = 0) {
    const std::string_view chars = Editor.EditorLines[line].View();
    if (from > chars.size()) continue;
    const std::size_t at = chars.find(text, from);
    if (at != std::string_view::npos) return {line, static_cast<int>(at) + 1};
  }
  return {};
}

// The cursor to the hit, the window along when the hit lies outside it; or
// the not-found notice.
void GoToHit(const Hit& hit) {
  if (hit.line != 0) {
    Editor.CurrentLine = static_cast<std::int16_t>(hit.line);
    Editor.CurrentColumn = static_cast<std::int16_t>(hit.column);
    if (hit.line < Editor.TopLine || hit.line > Editor.TopLine + EditorWindowRows - 1) {
      Editor.TopLine = static_cast<std::int16_t>(std::min(hit.line, EditorLineCapacity - EditorWindowRows + 1));
      RedrawText();
    }
    return;
  }
  StartPromptArea();
  Write("Not Found, strike any key ...");
  ReadWholeKey();
}

void WriteAbortQuestion() {
  UseColor(TitleColor);
  SetBackground(0);
  ClearScreen();
  Write("Program abort requested, do you want to save message text?");
  EndLine();
  EndLine();
  UseColor(LabelColor);
  Write("     Options:  ");
  WriteOptionLine("Y   ", " Yes, save to a file and then abort to DOS");
  WriteOptionLine("               N   ", " No, discard message text and abort to DOS");
  WriteOptionLine("             <esc> ", " Do not abort and return to mini-editor");
  WriteOptionLine("               ?   ", " Help!  Explain this to me");
  EndLine();
  UseColor(PromptColor);
  Write("Waiting ");
  UseColor(NormalColor);
}

[[noreturn]] void Halt() {
  EndLine();
  Write("FORMIX halted.");
  EndLine();
  platform::EndProgram(0);
}

}  // namespace

void ZapAllText() {
  StartPromptArea();
  WritePrompt("Zap (delete) all text? ");
  const std::uint8_t answer = ReadWholeKey();
  if (answer == 'Y' || answer == 'y') {
    NoteEditAt(1, 1);
    for (EditorLine& line : Editor.EditorLines) line = Editor.BlankLine;
    Editor.CurrentLine = Editor.CurrentColumn = Editor.TopLine = 1;
    RedrawText();
  }
  ClearPromptArea();
}

void RefusePaste(int lines, int fit) {
  StartPromptArea();
  UseColor(WarningColor);
  Write("Paste of " + std::to_string(lines) + " lines, " + std::to_string(std::max(fit, 0)) + " fit. Any key");
  Beep();
  ReadWholeKey();
  ClearPromptArea();
}

void FindString() {
  StartPromptArea();
  Write("Find String ");
  Write(PromptArrow);
  UseColor(InputColor);
  const std::string text = UpperCase(ReadFormLine(SearchTextLimit));
  Editor.LastSearch = std::string_view(text);
  Editor.HasSearched = true;
  // The search starts at column 1 of the cursor's line, so that it finds that line again.
  GoToHit(Search(text, 1));
  ClearPromptArea();
}

void FindNext() {
  if (!Editor.HasSearched) {
    RefuseKey();
    return;
  }
  GoToHit(Search(Editor.LastSearch.View(), Editor.CurrentColumn + 1));
  ClearPromptArea();
}

void AbortEditor() {
  for (;;) {
    WriteAbortQuestion();
    const std::uint8_t key = ReadWholeKey();
    EndLine();
    switch (key) {
      case '?':
        ShowHelp("edabort");
        ClearScreen();
        continue;
      case 'Y':
      case 'y':
        // The program ends only with the text in a file; after a failed
        // save, or Esc in the save dialog, the question comes again.
        if (SaveMessageText() != SaveOutcome::Saved) continue;
        // The end message on a screen of its own, not over the editor that
        // the save dialog has just redrawn.
        SetBackground(0);
        UseColor(NormalColor);
        ClearScreen();
        Halt();
      case 'N':
      case 'n':
        Halt();
      default:
        return;
    }
  }
}

}  // namespace formix
