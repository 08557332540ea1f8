#include "editor/line_editing.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "editor/cursor_movement.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/text_anchor.h"
#include "base/message_form.h"

namespace formix {
namespace {

constexpr int Width = EditorLineWidth;
constexpr int LastEditorLine = EditorLineCapacity;

const EditorLine& LineAt(const EditorState& Editor, int number) { return Editor.EditorLines[number]; }
void SetLine(EditorState& Editor, int number, const EditorLine& text) { Editor.EditorLines.Set(number, text); }

void NoteLossOf(EditorState& Editor, std::string_view text) {
  if (!IsBlank(text)) Editor.Memory->textLost = true;
}

void RaiseLastLineTo(EditorState& Editor, int line) {
  Editor.LastLine = static_cast<std::int16_t>(std::clamp<int>(std::max<int>(Editor.LastLine, line), 0, LastEditorLine));
}

void AddLineToText(EditorState& Editor) { RaiseLastLineTo(Editor, Editor.LastLine + 1); }

// Lines `from` to LastLine move down by one; the line pushed past line 500 is dropped.
void MoveLinesDown(EditorState& Editor, int from) {
  int last = Editor.LastLine;
  if (last == LastEditorLine && from <= last) {
    NoteLossOf(Editor, LineAt(Editor, LastEditorLine).View());
    --last;
  }
  for (int k = last; k >= from; --k) SetLine(Editor, k + 1, LineAt(Editor, k));
}

// Lines `from` + 1 to LastLine + 1 move up by one; line 501 counts as blank.
void MoveLinesUp(EditorState& Editor, int from) {
  for (int k = from; k <= Editor.LastLine; ++k) {
    SetLine(Editor, k, k < LastEditorLine ? LineAt(Editor, k + 1) : Editor.BlankLine);
  }
}

int LastNonBlankColumn(const EditorLine& line) {
  const std::size_t last = line.View().find_last_not_of(' ');
  return last == std::string_view::npos ? 0 : static_cast<int>(last) + 1;
}

// The first `count` characters of the current line.
std::string_view Head(EditorState& Editor, int count) {
  return LineAt(Editor, Editor.CurrentLine).View().substr(0, static_cast<std::size_t>(count));
}
// The characters from CurrentColumn to 68 (none at column 69).
std::string_view Tail(EditorState& Editor) {
  return LineAt(Editor, Editor.CurrentLine).View().substr(static_cast<std::size_t>(Editor.CurrentColumn - 1));
}

void SetWorkLine(EditorState& Editor, std::string_view a, std::string_view b = {}, std::string_view c = {}) {
  Editor.WorkLine.Clear();
  Editor.WorkLine.Append(a);
  Editor.WorkLine.Append(b);
  Editor.WorkLine.Append(c);
}

void RemoveCharacterAt(EditorState& Editor, int column) {
  EditorLine& line = Editor.EditorLines.Edit(Editor.CurrentLine);
  std::copy(line.chars.begin() + column, line.chars.end(), line.chars.begin() + column - 1);
  line[Width] = ' ';
}

// The lines from the cursor's on move down and `line` takes its place.
void OpenLineAtCursor(EditorState& Editor, const EditorLine& line) {
  NoteEditAt(Editor, Editor.CurrentLine, 1);
  MoveLinesDown(Editor, Editor.CurrentLine);
  AddLineToText(Editor);
  SetLine(Editor, Editor.CurrentLine, line);
}

// Makes the cursor follow a character that went to the next line.
void FollowToNextLine(EditorState& Editor, int column) {
  ++Editor.CurrentLine;
  Editor.CurrentColumn = static_cast<std::int16_t>(column);
  if (Editor.CurrentLine > Editor.TopLine + EditorWindowRows - 1) ++Editor.TopLine;
}

// A line starts something new (instead of continuing the paragraph above it)
// when it begins with a blank, "!" or a digit 2 to 8.
bool StartsSomethingNew(EditorState& Editor, int line) {
  if (line > LastEditorLine) return true;
  const char first = LineAt(Editor, line)[1];
  return first == ' ' || first == '!' || (first >= '2' && first <= '8');
}

}  // namespace

void ForgetTextLoss(EditorState& Editor) { Editor.Memory->textLost = false; }
bool TextWasLost(const EditorState& Editor) { return Editor.Memory->textLost; }

int ReflowLine(EditorState& Editor) {
  const std::int16_t target = Editor.CurrentLine;
  // The text still to place. It can outgrow WorkLine when the carries of a
  // paragraph pile up, and none of it may be lost on the way down.
  std::string work(Editor.WorkLine.View());
  int firstCarry = 0;
  for (int line = target;; ++line) {
    std::size_t n = work.size();
    while (n > Width && work[n - 1] == ' ') --n;  // blanks beyond column 68 do not count
    if (n <= Width) {
      SetLine(Editor, line, MakeEditorLine(work));
      break;
    }
    std::size_t breakAt = Width;
    while (breakAt > 0 && work[breakAt - 1] != ' ') --breakAt;
    if (breakAt == 0) breakAt = Width;  // a word longer than a line is split hard
    const std::string_view carry = std::string_view(work).substr(breakAt, n - breakAt);
    SetLine(Editor, line, MakeEditorLine(std::string_view(work).substr(0, breakAt)));
    if (line == target) firstCarry = static_cast<int>(carry.size());
    // Text carried into a line makes it part of the text, also below LastLine.
    if (line > target) RaiseLastLineTo(Editor, line);
    if (line == LastEditorLine) {
      NoteLossOf(Editor, carry);
      break;
    }
    work.resize(n);
    work.erase(0, breakAt);  // the carry
    if (StartsSomethingNew(Editor, line + 1)) {
      // A line of its own for the carry; what does not fit there opens more.
      MoveLinesDown(Editor, line + 1);
      AddLineToText(Editor);
      RaiseLastLineTo(Editor, line + 1);
    } else {
      // The next line continues the paragraph: the carried text goes in front of it.
      work.push_back(' ');
      work.append(LineAt(Editor, line + 1).View());
    }
  }
  Editor.CurrentLine = target;
  return firstCarry;
}

void HandleTypedChar(EditorState& Editor, std::uint8_t key) {
  const char typed = UpperCase(static_cast<char>(key));
  const int column = Editor.CurrentColumn;
  if (Editor.InsertMode) {
    SetWorkLine(Editor, Head(Editor, column - 1), std::string_view(&typed, 1), Tail(Editor));
    const int carried = ReflowLine(Editor);
    if (carried > 0) {
      const bool typedWentAlong = column > Width - carried;
      if (typedWentAlong && Editor.CurrentLine < LastEditorLine) FollowToNextLine(Editor,
          carried + column - (Width + 1));
      RedrawText(Editor);
    } else {
      RewriteCurrentRow(Editor);
    }
  } else if (column > Width) {
    SetWorkLine(Editor, LineAt(Editor, Editor.CurrentLine).View(), std::string_view(&typed, 1));
    const int carried = ReflowLine(Editor);
    // On line 500 a blank typed past the end has nowhere to lead.
    if (Editor.CurrentLine < LastEditorLine) FollowToNextLine(Editor, carried);
    RedrawText(Editor);
  } else {
    Editor.EditorLines.Edit(Editor.CurrentLine)[column] = typed;
    WriteAtCursor(Editor, typed);
  }
  CursorRight(Editor);
  RaiseLastLineTo(Editor, Editor.CurrentLine);
}

void BreakLine(EditorState& Editor) {
  if (Editor.InsertMode) {
    const int line = Editor.CurrentLine;
    Text<Width> tail = Tail(Editor);
    SetLine(Editor, line, MakeEditorLine(Head(Editor, Editor.CurrentColumn - 1)));
    if (StartsSomethingNew(Editor, line + 1)) {
      if (line <= Editor.LastLine) {
        MoveLinesDown(Editor, line + 1);
        AddLineToText(Editor);
      }
      if (line < LastEditorLine) {
        SetLine(Editor, line + 1, MakeEditorLine(tail));
      } else {
        NoteLossOf(Editor, tail);
      }
    } else {
      std::string_view kept = tail.View();
      kept = kept.substr(0, kept.find_last_not_of(' ') + 1);
      SetWorkLine(Editor, kept, " ", LineAt(Editor, line + 1).View());
      Editor.CurrentLine = static_cast<std::int16_t>(line + 1);
      ReflowLine(Editor);
      Editor.CurrentLine = static_cast<std::int16_t>(line);
    }
    RedrawText(Editor);
  }
  CursorDown(Editor);
  Editor.CurrentColumn = 1;
}

void TabToAddress(EditorState& Editor) {
  constexpr int AddressColumn = 15;
  const int column = Editor.CurrentColumn;
  if (column < AddressColumn) {
    if (Editor.InsertMode) {
      const std::string indent(static_cast<std::size_t>(AddressColumn - column), ' ');
      SetWorkLine(Editor, Head(Editor, column - 1), indent, Tail(Editor));
      if (ReflowLine(Editor) > 0) {
        RedrawText(Editor);
      } else {
        RewriteCurrentRow(Editor);
      }
    }
  } else {
    CursorDown(Editor);
  }
  Editor.CurrentColumn = AddressColumn;
}

void BackspaceChar(EditorState& Editor) {
  // Past the end of the line too (where typing the 68th character leaves the
  // cursor), Backspace takes back the character left of the cursor.
  if (Editor.CurrentColumn > 1) {
    --Editor.CurrentColumn;
    NoteEditAt(Editor, Editor.CurrentLine, Editor.CurrentColumn);
    RemoveCharacterAt(Editor, Editor.CurrentColumn);
    RewriteCurrentRow(Editor);
    return;
  }
  // At column 1 the line joins the one above.
  if (Editor.TopLine == Editor.CurrentLine && Editor.TopLine > 1) --Editor.TopLine;
  if (Editor.CurrentLine > 1) {
    const int above = --Editor.CurrentLine;
    const EditorLine& upper = LineAt(Editor, above);
    const std::string_view lower = LineAt(Editor, above + 1).View();
    if (upper[Width] != ' ') {
      SetWorkLine(Editor, upper.View(), lower);
    } else if (const int end = LastNonBlankColumn(upper); end == 0) {
      SetWorkLine(Editor, lower);
      Editor.CurrentColumn = 1;
    } else {
      SetWorkLine(Editor, upper.View().substr(0, static_cast<std::size_t>(end)), " ", lower);
      Editor.CurrentColumn = static_cast<std::int16_t>(end + 2);
    }
    MoveLinesUp(Editor, above + 1);
    if (above < Editor.LastLine) --Editor.LastLine;
    ReflowLine(Editor);
  }
  RedrawText(Editor);
}

void DeleteCharAtCursor(EditorState& Editor) {
  if (Editor.CurrentColumn > Width) return;
  RemoveCharacterAt(Editor, Editor.CurrentColumn);
  RewriteCurrentRow(Editor);
}

void DeleteToEndOfLine(EditorState& Editor) {
  SetLine(Editor, Editor.CurrentLine, MakeEditorLine(Head(Editor, Editor.CurrentColumn - 1)));
  RewriteCurrentRow(Editor);
}

bool DeleteWordRight(EditorState& Editor) {
  const int column = Editor.CurrentColumn;
  if (column > Width) return false;
  const EditorLine& line = LineAt(Editor, Editor.CurrentLine);
  int end = column;
  while (end <= Width && line[end] != ' ') ++end;
  while (end <= Width && line[end] == ' ') ++end;
  if (IsBlank(line.View().substr(static_cast<std::size_t>(column - 1)))) return false;
  const std::string rest(line.View().substr(static_cast<std::size_t>(end - 1)));
  SetLine(Editor, Editor.CurrentLine, MakeEditorLine(std::string(Head(Editor, column - 1)) + rest));
  RewriteCurrentRow(Editor);
  return true;
}

void DeleteLine(EditorState& Editor) {
  NoteEditAt(Editor, Editor.CurrentLine, 1);
  Editor.DeletedLine = LineAt(Editor, Editor.CurrentLine);
  MoveLinesUp(Editor, Editor.CurrentLine);
  if (Editor.CurrentLine <= Editor.LastLine) --Editor.LastLine;
  Editor.CurrentColumn = 1;
  RedrawText(Editor);
}

void InsertBlankLine(EditorState& Editor) {
  OpenLineAtCursor(Editor, Editor.BlankLine);
  Editor.CurrentColumn = 1;
  RedrawText(Editor);
}

void RecallDeletedLine(EditorState& Editor) {
  OpenLineAtCursor(Editor, Editor.DeletedLine);
  // A line recalled below the end of the text becomes text, as a character
  // typed there does, so that F10 and a save keep it.
  if (!IsBlank(Editor.DeletedLine.View())) RaiseLastLineTo(Editor, Editor.CurrentLine);
  RedrawText(Editor);
}

void ToggleInsertMode(EditorState& Editor) {
  Editor.InsertMode = !Editor.InsertMode;
  ShowModeWord(Editor);
}

}  // namespace formix
