#include "editor/block_commands.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/console_io.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/line_editing.h"
#include "editor/text_anchor.h"
#include "editor/text_change.h"

namespace formix {
namespace {

constexpr int Width = EditorLineWidth;
constexpr int LastEditorLine = EditorLineCapacity;

const EditorLine& LineAt(const EditorState& Editor, int number) { return Editor.EditorLines[number]; }

TextPoint Cursor(EditorState& Editor) { return {Editor.CurrentLine, Editor.CurrentColumn}; }

std::string_view TrimRight(std::string_view text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

// Lines `after` + 1 on move down by `count`; false when text would go past line 500.
bool OpenLinesAfter(EditorState& Editor, int after, int count) {
  const int extent = TextExtent(Editor);
  if (count == 0) return true;
  if (std::max(extent, after) + count > LastEditorLine) return false;
  EditorText& text = Editor.EditorLines;
  for (int line = extent; line > after; --line) text.Set(line + count, text[line]);
  for (int line = after + 1; line <= after + count; ++line) text.Set(line, Editor.BlankLine);
  const int last = Editor.LastLine > after ? Editor.LastLine + count : Editor.LastLine;
  Editor.LastLine = static_cast<std::int16_t>(std::min(std::max(last, after + count), LastEditorLine));
  return true;
}

void ReflowInto(EditorState& Editor, int line, std::string_view text) {
  Editor.CurrentLine = static_cast<std::int16_t>(line);
  Editor.WorkLine = text;
  ReflowLine(Editor);
}

// The pieces go in at `at` as if typed there, each piece after the first on
// a line of its own. Placed from the last piece up, so that what a line
// cannot hold is carried into the lines below it, as typing carries it.
bool InsertPieces(EditorState& Editor, TextPoint at, const Lines& pieces) {
  const int line = at.line;
  const std::string_view text = LineAt(Editor, line).View();
  const std::string head(text.substr(0, static_cast<std::size_t>(at.column - 1)));
  const std::string tail(text.substr(static_cast<std::size_t>(at.column - 1)));
  const int more = static_cast<int>(pieces.size()) - 1;
  if (!OpenLinesAfter(Editor, line, more)) return false;
  for (int k = more; k >= 0; --k) {
    std::string work = k == 0 ? head : std::string();
    work += pieces[static_cast<std::size_t>(k)];
    if (k == more) work += tail;
    ReflowInto(Editor, line + k, work);
  }
  if (Editor.LastLine < line) Editor.LastLine = static_cast<std::int16_t>(line);
  return true;
}

// The text as it stands once `pieces` are in at `at`, from that line on,
// as far as the line of the last piece.
Lines WithPieces(EditorState& Editor, TextPoint at, const Lines& pieces) {
  const std::string_view text = LineAt(Editor, at.line).View();
  Lines lines = pieces;
  lines.front().insert(0, text.substr(0, static_cast<std::size_t>(at.column - 1)));
  lines.back() += text.substr(static_cast<std::size_t>(at.column - 1));
  return lines;
}

// Inserts the pieces and marks them as the block.
bool InsertAsBlock(EditorState& Editor, TextPoint at, const Lines& pieces) {
  const Lines placed = WithPieces(Editor, at, pieces);
  const int lastRow = static_cast<int>(pieces.size()) - 1;
  const int endColumn = static_cast<int>(pieces.back().size()) + 1 + (lastRow == 0 ? at.column - 1 : 0);
  const Anchor begin = AnchorOf(placed, 0, at.column);
  const Anchor end = AnchorOf(placed, lastRow, endColumn);
  if (!InsertPieces(Editor, at, pieces)) return false;
  Editor.BlockBegin = Locate(Editor, begin, at.line);
  Editor.BlockEnd = Locate(Editor, end, at.line);
  return true;
}

// Takes the marked block out of the text; what stood behind it on its last
// line joins what stood before it and is reflowed.
void RemoveBlock(EditorState& Editor) {
  const TextPoint begin = Editor.BlockBegin;
  const TextPoint end = Editor.BlockEnd;
  const std::string_view first = LineAt(Editor, begin.line).View();
  std::string joined(first.substr(0, static_cast<std::size_t>(begin.column - 1)));
  joined += LineAt(Editor, end.line).View().substr(static_cast<std::size_t>(end.column - 1));
  const int removed = end.line - begin.line;
  if (removed > 0) {
    for (int line = begin.line + 1; line <= LastEditorLine; ++line) {
      Editor.EditorLines.Set(line, line + removed <= LastEditorLine ? LineAt(Editor, line + removed) : Editor.BlankLine);
    }
    Editor.LastLine = static_cast<std::int16_t>(Editor.LastLine - std::max(0, std::min<int>(end.line,
        Editor.LastLine) - begin.line));
  }
  ReflowInto(Editor, begin.line, joined);
  Editor.BlockBegin = Editor.BlockEnd = {};
}

// Where `at` stands once the block is out, told from line `first` on.
Anchor AnchorWithoutBlock(EditorState& Editor, TextPoint at, int first) {
  const TextPoint begin = Editor.BlockBegin;
  const TextPoint end = Editor.BlockEnd;
  Lines lines;
  for (int line = first; line < begin.line; ++line) lines.emplace_back(LineAt(Editor, line).View());
  std::string joined(LineAt(Editor, begin.line).View().substr(0, static_cast<std::size_t>(begin.column - 1)));
  joined += LineAt(Editor, end.line).View().substr(static_cast<std::size_t>(end.column - 1));
  lines.push_back(joined);
  for (int line = end.line + 1; line <= at.line; ++line) lines.emplace_back(LineAt(Editor, line).View());
  int row = at.line - first;
  int column = at.column;
  if (at >= end) {
    row = at.line == end.line ? begin.line - first : at.line - (end.line - begin.line) - first;
    if (at.line == end.line) column = begin.column + at.column - end.column;
  }
  return AnchorOf(lines, row, column);
}

void KeepCursorInWindow(EditorState& Editor) {
  if (Editor.CurrentLine < Editor.TopLine || Editor.CurrentLine > Editor.TopLine + EditorWindowRows - 1) {
    Editor.TopLine = static_cast<std::int16_t>(
        std::clamp(Editor.CurrentLine - EditorWindowRows / 2, 1, LastEditorLine - EditorWindowRows + 1));
  }
}

// Runs `command`, which takes the block out or puts it in whole. When there
// is no room for it below line 500, the editor goes back to where it stood,
// with a beep. That every character of the block arrives, the tests hold.
template <typename Command>
void Checked(EditorState& Editor, Command command) {
  const EditorSavepoint before = Savepoint(Editor);
  ForgetTextLoss(Editor);
  if (!command() || TextWasLost(Editor)) {
    GoBackTo(Editor, before);
    RefuseKey(Editor);
    return;
  }
  KeepCursorInWindow(Editor);
  RedrawText(Editor);
}

void PutCursorAt(EditorState& Editor, TextPoint place) {
  Editor.CurrentLine = place.line;
  Editor.CurrentColumn = place.column;
}

}  // namespace

bool BlockIsMarked(EditorState& Editor) {
  const EditorState& e = Editor;
  return !e.BlockHidden && e.BlockBegin.line > 0 && e.BlockEnd.line > 0 && e.BlockBegin < e.BlockEnd;
}

// The block's text, one piece a line. The blanks that only pad a line out to
// 68 columns are not part of it.
Lines BlockText(EditorState& Editor) {
  const TextPoint begin = Editor.BlockBegin;
  const TextPoint end = Editor.BlockEnd;
  Lines pieces;
  for (int line = begin.line; line <= end.line; ++line) {
    const std::string_view text = LineAt(Editor, line).View();
    const std::size_t from = line == begin.line ? static_cast<std::size_t>(begin.column - 1) : 0;
    const std::size_t to = line == end.line ? static_cast<std::size_t>(end.column - 1) : text.size();
    std::string_view piece = text.substr(std::min(from, text.size()), to > from ? to - from : 0);
    if (line != end.line || IsBlank(text.substr(std::min(to, text.size())))) piece = TrimRight(piece);
    pieces.emplace_back(piece);
  }
  return pieces;
}

void MarkBlockBegin(EditorState& Editor) {
  Editor.BlockBegin = Cursor(Editor);
  Editor.BlockHidden = false;
  RedrawText(Editor);
}

void MarkBlockEnd(EditorState& Editor) {
  Editor.BlockEnd = Cursor(Editor);
  Editor.BlockHidden = false;
  RedrawText(Editor);
}

void ToggleBlockHidden(EditorState& Editor) {
  Editor.BlockHidden = !Editor.BlockHidden;
  RedrawText(Editor);
}

// The copy becomes the block, the cursor at its begin.
void CopyBlock(EditorState& Editor) {
  if (!BlockIsMarked(Editor)) {
    RefuseKey(Editor);
    return;
  }
  const Lines pieces = BlockText(Editor);
  Checked(Editor, [&] {
    if (!InsertAsBlock(Editor, Cursor(Editor), pieces)) return false;
    PutCursorAt(Editor, Editor.BlockBegin);
    return true;
  });
}

// The cursor stands where the block was.
void DeleteBlock(EditorState& Editor) {
  if (!BlockIsMarked(Editor)) {
    RefuseKey(Editor);
    return;
  }
  const TextPoint begin = Editor.BlockBegin;
  Checked(Editor, [&] {
    RemoveBlock(Editor);
    PutCursorAt(Editor, begin);
    return true;
  });
}

// The block goes to the cursor and stays the block; a cursor inside it is refused.
void MoveBlock(EditorState& Editor) {
  const TextPoint at = Cursor(Editor);
  if (!BlockIsMarked(Editor) || (Editor.BlockBegin < at && at < Editor.BlockEnd)) {
    RefuseKey(Editor);
    return;
  }
  if (at == Editor.BlockBegin || at == Editor.BlockEnd) return;  // it is there already
  const Lines pieces = BlockText(Editor);
  const int first = std::min(at.line, Editor.BlockBegin.line);
  const Anchor target = AnchorWithoutBlock(Editor, at, first);
  Checked(Editor, [&] {
    RemoveBlock(Editor);
    if (!InsertAsBlock(Editor, Locate(Editor, target, first), pieces)) return false;
    PutCursorAt(Editor, Editor.BlockBegin);
    return true;
  });
}

MarkedColumns MarkedColumnsOf(EditorState& Editor, int line) {
  if (!BlockIsMarked(Editor) || line < Editor.BlockBegin.line || line > Editor.BlockEnd.line) return {};
  const int first = line == Editor.BlockBegin.line ? Editor.BlockBegin.column : 1;
  const int end = line == Editor.BlockEnd.line ? Editor.BlockEnd.column : Width + 1;
  return {first, std::max(first, std::min(end, Width + 1))};
}

}  // namespace formix
