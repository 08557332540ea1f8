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

bool textLost = false;

EditorLine& LineAt(int number) { return Editor.EditorLines[number]; }

void NoteLossOf(std::string_view text) {
  if (!IsBlank(text)) textLost = true;
}

void RaiseLastLineTo(int line) {
  Editor.LastLine = static_cast<std::int16_t>(std::clamp<int>(std::max<int>(Editor.LastLine, line), 0, LastEditorLine));
}

void AddLineToText() { RaiseLastLineTo(Editor.LastLine + 1); }

// Lines `from` to LastLine move down by one; the line pushed past line 500 is dropped.
void MoveLinesDown(int from) {
  int last = Editor.LastLine;
  if (last == LastEditorLine && from <= last) {
    NoteLossOf(LineAt(LastEditorLine).View());
    --last;
  }
  for (int k = last; k >= from; --k) LineAt(k + 1) = LineAt(k);
}

// Lines `from` + 1 to LastLine + 1 move up by one; line 501 counts as blank.
void MoveLinesUp(int from) {
  for (int k = from; k <= Editor.LastLine; ++k) {
    LineAt(k) = k < LastEditorLine ? LineAt(k + 1) : Editor.BlankLine;
  }
}

int LastNonBlankColumn(const EditorLine& line) {
  const std::size_t last = line.View().find_last_not_of(' ');
  return last == std::string_view::npos ? 0 : static_cast<int>(last) + 1;
}

// The first `count` characters of the current line.
std::string_view Head(int count) { return LineAt(Editor.CurrentLine).View().substr(0, static_cast<std::size_t>(count)); }
// The characters from CurrentColumn to 68 (none at column 69).
std::string_view Tail() { return LineAt(Editor.CurrentLine).View().substr(static_cast<std::size_t>(Editor.CurrentColumn - 1)); }

void SetWorkLine(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
  Editor.WorkLine.Clear();
  Editor.WorkLine.Append(a);
  Editor.WorkLine.Append(b);
  Editor.WorkLine.Append(c);
}

void RemoveCharacterAt(int column) {
  EditorLine& line = LineAt(Editor.CurrentLine);
  std::copy(line.chars.begin() + column, line.chars.end(), line.chars.begin() + column - 1);
  line[Width] = ' ';
}

// The lines from the cursor's on move down and `line` takes its place.
void OpenLineAtCursor(const EditorLine& line) {
  NoteEditAt(Editor.CurrentLine, 1);
  MoveLinesDown(Editor.CurrentLine);
  AddLineToText();
  LineAt(Editor.CurrentLine) = line;
}

// Makes the cursor follow a character that went to the next line.
void FollowToNextLine(int column) {
  ++Editor.CurrentLine;
  Editor.CurrentColumn = static_cast<std::int16_t>(column);
  if (Editor.CurrentLine > Editor.TopLine + EditorWindowRows - 1) ++Editor.TopLine;
}

// A line starts something new (instead of continuing the paragraph above it)
// when it begins with a blank, "!" or a digit 2 to 8.
bool StartsSomethingNew(int line) {
  if (line > LastEditorLine) return true;
  const char first = LineAt(line)[1];
  return first == ' ' || first == '!' || (first >= '2' && first <= '8');
}

}  // namespace

void ForgetTextLoss() { textLost = false; }
bool TextWasLost() { return textLost; }

int ReflowLine() {
  const std::int16_t target = Editor.CurrentLine;
  // The text still to place. It can outgrow WorkLine when the carries of a
  // paragraph pile up, and none of it may be lost on the way down.
  static std::string work;
  static std::string next;
  work.assign(Editor.WorkLine.View());
  int firstCarry = 0;
  for (int line = target;; ++line) {
    std::size_t n = work.size();
    while (n > Width && work[n - 1] == ' ') --n;  // blanks beyond column 68 do not count
    if (n <= Width) {
      LineAt(line) = MakeEditorLine(work);
      break;
    }
    std::size_t breakAt = Width;
    while (breakAt > 0 && work[breakAt - 1] != ' ') --breakAt;
    if (breakAt == 0) breakAt = Width;  // a word longer than a line is split hard
    const std::string_view carry = std::string_view(work).substr(breakAt, n - breakAt);
    LineAt(line) = MakeEditorLine(std::string_view(work).substr(0, breakAt));
    if (line == target) firstCarry = static_cast<int>(carry.size());
    // Text carried into a line makes it part of the text, also below LastLine.
    if (line > target) RaiseLastLineTo(line);
    if (line == LastEditorLine) {
      NoteLossOf(carry);
      break;
    }
    next.assign(carry);
    if (StartsSomethingNew(line + 1)) {
      // A line of its own for the carry; what does not fit there opens more.
      MoveLinesDown(line + 1);
      AddLineToText();
      RaiseLastLineTo(line + 1);
    } else {
      // The next line continues the paragraph: the carried text goes in front of it.
      next.push_back(' ');
      next.append(LineAt(line + 1).View());
    }
    work.swap(next);
  }
  Editor.CurrentLine = target;
  return firstCarry;
}

void HandleTypedChar(std::uint8_t key) {
  const char typed = UpperCase(static_cast<char>(key));
  const int column = Editor.CurrentColumn;
  if (Editor.InsertMode) {
    SetWorkLine(Head(column - 1), std::string_view(&typed, 1), Tail());
    const int carried = ReflowLine();
    if (carried > 0) {
      const bool typedWentAlong = column > Width - carried;
      if (typedWentAlong && Editor.CurrentLine < LastEditorLine) FollowToNextLine(carried + column - (Width + 1));
      RedrawText();
    } else {
      RewriteCurrentRow();
    }
  } else if (column > Width) {
    SetWorkLine(LineAt(Editor.CurrentLine).View(), std::string_view(&typed, 1));
    const int carried = ReflowLine();
    // On line 500 a blank typed past the end has nowhere to lead.
    if (Editor.CurrentLine < LastEditorLine) FollowToNextLine(carried);
    RedrawText();
  } else {
    LineAt(Editor.CurrentLine)[column] = typed;
    WriteAtCursor(typed);
  }
  CursorRight();
  RaiseLastLineTo(Editor.CurrentLine);
}

void BreakLine() {
  if (Editor.InsertMode) {
    const int line = Editor.CurrentLine;
    Text<Width> tail = Tail();
    LineAt(line) = MakeEditorLine(Head(Editor.CurrentColumn - 1));
    if (StartsSomethingNew(line + 1)) {
      if (line <= Editor.LastLine) {
        MoveLinesDown(line + 1);
        AddLineToText();
      }
      if (line < LastEditorLine) {
        LineAt(line + 1) = MakeEditorLine(tail);
      } else {
        NoteLossOf(tail);
      }
    } else {
      std::string_view kept = tail.View();
      kept = kept.substr(0, kept.find_last_not_of(' ') + 1);
      SetWorkLine(kept, " ", LineAt(line + 1).View());
      Editor.CurrentLine = static_cast<std::int16_t>(line + 1);
      ReflowLine();
      Editor.CurrentLine = static_cast<std::int16_t>(line);
    }
    RedrawText();
  }
  CursorDown();
  Editor.CurrentColumn = 1;
}

void TabToAddress() {
  constexpr int AddressColumn = 15;
  const int column = Editor.CurrentColumn;
  if (column < AddressColumn) {
    if (Editor.InsertMode) {
      const std::string indent(static_cast<std::size_t>(AddressColumn - column), ' ');
      SetWorkLine(Head(column - 1), indent, Tail());
      if (ReflowLine() > 0) {
        RedrawText();
      } else {
        RewriteCurrentRow();
      }
    }
  } else {
    CursorDown();
  }
  Editor.CurrentColumn = AddressColumn;
}

void BackspaceChar() {
  // Past the end of the line too (where typing the 68th character leaves the
  // cursor), Backspace takes back the character left of the cursor.
  if (Editor.CurrentColumn > 1) {
    --Editor.CurrentColumn;
    NoteEditAt(Editor.CurrentLine, Editor.CurrentColumn);
    RemoveCharacterAt(Editor.CurrentColumn);
    RewriteCurrentRow();
    return;
  }
  // At column 1 the line joins the one above.
  if (Editor.TopLine == Editor.CurrentLine && Editor.TopLine > 1) --Editor.TopLine;
  if (Editor.CurrentLine > 1) {
    const int above = --Editor.CurrentLine;
    const EditorLine& upper = LineAt(above);
    const std::string_view lower = LineAt(above + 1).View();
    if (upper[Width] != ' ') {
      SetWorkLine(upper.View(), lower);
    } else if (const int end = LastNonBlankColumn(upper); end == 0) {
      SetWorkLine(lower);
      Editor.CurrentColumn = 1;
    } else {
      SetWorkLine(upper.View().substr(0, static_cast<std::size_t>(end)), " ", lower);
      Editor.CurrentColumn = static_cast<std::int16_t>(end + 2);
    }
    MoveLinesUp(above + 1);
    if (above < Editor.LastLine) --Editor.LastLine;
    ReflowLine();
  }
  RedrawText();
}

void DeleteCharAtCursor() {
  if (Editor.CurrentColumn > Width) return;
  RemoveCharacterAt(Editor.CurrentColumn);
  RewriteCurrentRow();
}

void DeleteToEndOfLine() {
  LineAt(Editor.CurrentLine) = MakeEditorLine(Head(Editor.CurrentColumn - 1));
  RewriteCurrentRow();
}

bool DeleteWordRight() {
  const int column = Editor.CurrentColumn;
  if (column > Width) return false;
  EditorLine& line = LineAt(Editor.CurrentLine);
  int end = column;
  while (end <= Width && line[end] != ' ') ++end;
  while (end <= Width && line[end] == ' ') ++end;
  if (IsBlank(line.View().substr(static_cast<std::size_t>(column - 1)))) return false;
  const std::string rest(line.View().substr(static_cast<std::size_t>(end - 1)));
  line = MakeEditorLine(std::string(Head(column - 1)) + rest);
  RewriteCurrentRow();
  return true;
}

void DeleteLine() {
  NoteEditAt(Editor.CurrentLine, 1);
  Editor.DeletedLine = LineAt(Editor.CurrentLine);
  MoveLinesUp(Editor.CurrentLine);
  if (Editor.CurrentLine <= Editor.LastLine) --Editor.LastLine;
  Editor.CurrentColumn = 1;
  RedrawText();
}

void InsertBlankLine() {
  OpenLineAtCursor(Editor.BlankLine);
  Editor.CurrentColumn = 1;
  RedrawText();
}

void RecallDeletedLine() {
  OpenLineAtCursor(Editor.DeletedLine);
  // A line recalled below the end of the text becomes text, as a character
  // typed there does, so that F10 and a save keep it.
  if (!IsBlank(Editor.DeletedLine.View())) RaiseLastLineTo(Editor.CurrentLine);
  RedrawText();
}

void ToggleInsertMode() {
  Editor.InsertMode = !Editor.InsertMode;
  ShowModeWord();
}

}  // namespace formix
