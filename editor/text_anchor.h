// Places in the text that stay on their characters through every edit.
// Reflowing keeps the order of the non-blank characters and changes only the
// blanks and line ends between them, so a place is told by the non-blank
// characters around it. An edit is told by where it acted: from there the
// non-blank characters before and after are the same ones as before the
// edit, and what lies between was taken out or put in.
#pragma once

#include <string>
#include <vector>

#include "editor/editor_state.h"

namespace formix {

// A stretch of text as lines of any length; lines[0] is the first line looked at.
using Lines = std::vector<std::string>;

struct Anchor {
  int nonBlanks = 0;         // non-blank characters before the place
  bool onCharacter = false;  // the place holds the next non-blank character
  // Otherwise the place lies in the blanks between two non-blank characters,
  // told from the one before it (or from the one after it, fromNext): so many
  // lines away from it, and on its line so many columns away, else at this
  // column.
  bool fromNext = false;
  int lines = 0;
  int column = 1;
};

// The anchor of `row`, `column` in `lines`, told from the character before it.
Anchor AnchorOf(const Lines& lines, int row, int column);
// Where `anchor`, taken from line `first` on, stands in the editor's text now.
TextPoint Locate(EditorState& Editor, const Anchor& anchor, int first);

// What an edit did to the non-blank characters of the text: from the
// `at`-th on (counted from 0), `removed` went and `added` came in their place.
struct NonBlankChange {
  int at = 0;
  int removed = 0;
  int added = 0;
};
NonBlankChange CompareNonBlanks(const PriorText& before, const EditorText& after, TextPoint where);

// The block marks follow the edit that acted at `where` and made the
// editor's text of `before`, where they stood at `begin` and `end`. A marked character that went leaves its mark on
// the first character put in its place, or else on the next one that
// remains; a block whose characters all went is no longer marked.
void MarksFollowEdit(EditorState& Editor, const PriorText& before, TextPoint begin, TextPoint end, TextPoint where);

// Where the key being handled acts on the text, when that is not at the
// cursor (a line deleted or opened acts from its column 1, a Backspace left
// of the cursor). The key dispatch starts each key with the cursor.
void NoteEditAt(EditorState& Editor, int line, int column);
// The key has had the marks follow its edits itself.
void NoteMarksFollowed(EditorState& Editor);

}  // namespace formix
