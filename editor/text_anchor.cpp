#include "editor/text_anchor.h"

#include <algorithm>
#include <string_view>

namespace formix {
namespace {

constexpr int Width = EditorLineWidth;
constexpr int LastEditorLine = EditorLineCapacity;

TextPoint Point(int line, int column) {
  return {static_cast<std::int16_t>(std::clamp(line, 1, LastEditorLine)),
          static_cast<std::int16_t>(std::clamp(column, 1, Width + 1))};
}

// The anchor of `row`, `column` among `rows` lines given by `lineOf`.
template <typename LineOf>
Anchor AnchorIn(LineOf lineOf, int row, int column) {
  Anchor anchor;
  int lastRow = -1;
  int lastColumn = 0;
  for (int r = 0; r <= row; ++r) {
    const std::string_view text = lineOf(r);
    const int limit = r == row ? std::min<int>(column - 1, static_cast<int>(text.size())) : static_cast<int>(text.size());
    for (int c = 0; c < limit; ++c) {
      if (text[static_cast<std::size_t>(c)] == ' ') continue;
      ++anchor.nonBlanks;
      lastRow = r;
      lastColumn = c + 1;
    }
  }
  const std::string_view text = lineOf(row);
  anchor.onCharacter = column - 1 < static_cast<int>(text.size()) && text[static_cast<std::size_t>(column - 1)] != ' ';
  if (!anchor.onCharacter) {
    anchor.lines = lastRow < 0 ? row : row - lastRow;
    anchor.column = lastRow >= 0 && anchor.lines == 0 ? column - lastColumn : column;
  }
  return anchor;
}

// The place of the `index`-th non-blank character (from 0) of the editor's
// text from line `first` on; line 0 when there are not so many.
TextPoint NonBlankAt(EditorState& Editor, int index, int first) {
  int seen = 0;
  for (int line = first; line <= LastEditorLine; ++line) {
    const EditorLine& text = Editor.EditorLines[line];
    for (int column = 1; column <= Width; ++column) {
      if (text[column] != ' ' && seen++ == index) return Point(line, column);
    }
  }
  return {};
}

// The anchor told from the next non-blank character instead, which must exist.
bool TellFromNext(Anchor& anchor, const PriorText& before, TextPoint place) {
  for (int line = place.line; line <= LastEditorLine; ++line) {
    const EditorLine& text = before[line];
    for (int column = line == place.line ? place.column : 1; column <= Width; ++column) {
      if (text[column] == ' ') continue;
      anchor.fromNext = true;
      anchor.lines = line - place.line;
      anchor.column = anchor.lines == 0 ? column - place.column : place.column;
      return true;
    }
  }
  return false;
}

template <typename Text>
std::string NonBlanksOf(const Text& text) {
  std::string chars;
  for (int line = 1; line <= LastEditorLine; ++line) {
    for (char c : text[line].chars) {
      if (c != ' ') chars.push_back(c);
    }
  }
  return chars;
}

int NonBlanksBefore(const PriorText& before, TextPoint place) {
  return AnchorIn([&before](int row) { return before[row + 1].View(); }, place.line - 1, place.column).nonBlanks;
}

// A place between `after` (just behind it) and `next` (at it), where they exist.
TextPoint Between(TextPoint place, TextPoint after, TextPoint next) {
  if (after.line != 0 && !(after < place)) place = Point(after.line, after.column + 1);
  if (next.line != 0 && next < place) place = next;
  return place;
}

// A mark moved over an edit: its anchor in the text after it, or, when
// what the mark stood on went and nothing came in its place, the place of
// the edit itself (what followed has moved up into it).
struct FollowedMark {
  Anchor anchor;
  bool gone = false;
};

FollowedMark Follow(const PriorText& before, TextPoint mark, const NonBlankChange& change, int beforeEdit,
                    TextPoint where) {
  FollowedMark followed{AnchorIn([&before](int row) { return before[row + 1].View(); }, mark.line - 1, mark.column)};
  Anchor& anchor = followed.anchor;
  int& k = anchor.nonBlanks;
  const int p = change.at;
  const int gone = p + change.removed;
  // On a character that went, or between two that went.
  if ((anchor.onCharacter && k >= p && k < gone) || (!anchor.onCharacter && k > p && k < gone)) {
    k = p;
    anchor.onCharacter = true;  // onto the first character put in its place
    followed.gone = change.added == 0;
    return followed;
  }
  if (anchor.onCharacter) {
    if (k >= gone) k += change.added - change.removed;
    return followed;
  }
  // Between two characters: an edit in the blanks before the place pushes
  // it along, so it is told from the character after it.
  const bool editBefore = beforeEdit == k && !(mark < where);
  if (k > p || (k == p && editBefore)) k += change.added - change.removed;
  if (editBefore) TellFromNext(anchor, before, mark);
  return followed;
}

TextPoint PlaceOf(EditorState& Editor, const FollowedMark& mark, TextPoint where) {
  if (!mark.gone) return Locate(Editor, mark.anchor, 1);
  const int k = mark.anchor.nonBlanks;
  return Between(where, k > 0 ? NonBlankAt(Editor, k - 1, 1) : TextPoint{}, NonBlankAt(Editor, k, 1));
}

}  // namespace

Anchor AnchorOf(const Lines& lines, int row, int column) {
  return AnchorIn([&lines](int r) { return std::string_view(lines[static_cast<std::size_t>(r)]); }, row, column);
}

TextPoint Locate(EditorState& Editor, const Anchor& anchor, int first) {
  const TextPoint last = anchor.nonBlanks > 0 ? NonBlankAt(Editor, anchor.nonBlanks - 1, first) : TextPoint{};
  const TextPoint next = NonBlankAt(Editor, anchor.nonBlanks, first);
  if (anchor.onCharacter) {
    if (next.line != 0) return next;
    return last.line != 0 ? Point(last.line, last.column + 1) : Point(first, 1);
  }
  TextPoint place;
  if (anchor.fromNext && next.line != 0) {
    place = anchor.lines == 0 ? Point(next.line, next.column - anchor.column) : Point(next.line - anchor.lines, anchor.column);
  } else if (last.line == 0) {
    place = Point(first + anchor.lines, anchor.column);
  } else {
    place = anchor.lines == 0 ? Point(last.line, last.column + anchor.column) : Point(last.line + anchor.lines, anchor.column);
  }
  // Still between the same two characters.
  return Between(place, last, next);
}

NonBlankChange CompareNonBlanks(const PriorText& before, const EditorText& after, TextPoint where) {
  const std::string old = NonBlanksOf(before);
  const std::string now = NonBlanksOf(after);
  const int shorter = static_cast<int>(std::min(old.size(), now.size()));
  // Nothing before the place of the edit changed.
  const int limit = std::min(shorter, NonBlanksBefore(before, where));
  int same = 0;
  while (same < limit && old[static_cast<std::size_t>(same)] == now[static_cast<std::size_t>(same)]) ++same;
  int sameAtEnd = 0;
  while (sameAtEnd < shorter - same && old[old.size() - 1 - static_cast<std::size_t>(sameAtEnd)] ==
                                           now[now.size() - 1 - static_cast<std::size_t>(sameAtEnd)]) {
    ++sameAtEnd;
  }
  return {same, static_cast<int>(old.size()) - same - sameAtEnd, static_cast<int>(now.size()) - same - sameAtEnd};
}

void MarksFollowEdit(EditorState& Editor, const PriorText& before, TextPoint begin, TextPoint end, TextPoint where) {
  if (begin.line == 0 && end.line == 0) return;
  if (before.FirstChanged() == 0) return;
  const NonBlankChange change = CompareNonBlanks(before, Editor.EditorLines, where);
  const int beforeEdit = NonBlanksBefore(before, where);
  FollowedMark followed[2];
  const TextPoint marks[2] = {begin, end};
  for (int m = 0; m < 2; ++m) {
    if (marks[m].line != 0) followed[m] = Follow(before, marks[m], change, beforeEdit, where);
  }
  Editor.BlockBegin = marks[0].line == 0 ? TextPoint{} : PlaceOf(Editor, followed[0], where);
  Editor.BlockEnd = marks[1].line == 0 ? TextPoint{} : PlaceOf(Editor, followed[1], where);
  // A block that held characters and holds none now is gone.
  if (marks[0].line != 0 && marks[1].line != 0 && marks[0] < marks[1]) {
    const int had = NonBlanksBefore(before, marks[1]) - NonBlanksBefore(before, marks[0]);
    if (had > 0 && (followed[1].anchor.nonBlanks <= followed[0].anchor.nonBlanks || !(Editor.BlockBegin < Editor.BlockEnd))) {
      Editor.BlockBegin = Editor.BlockEnd = {};
    }
  }
}

void NoteEditAt(EditorState& Editor, int line, int column) { Editor.EditPoint = Point(line, column); }

void NoteMarksFollowed(EditorState& Editor) { Editor.EditPoint = {}; }

}  // namespace formix
