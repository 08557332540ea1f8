// WordStar blocks: Ctrl-K B and K mark the begin and the end of a block,
// C copies it to the cursor, V moves it there, Y deletes it, H hides or shows
// the marking. Copied and moved text is reflowed into its paragraph as typed
// text would be. A command that cannot keep every character (the text holds
// 500 lines) is refused with a beep and changes nothing.
#pragma once

#include "editor/editor_state.h"
#include "editor/text_anchor.h"

namespace formix {

// A block is marked from a begin before its end, and shown.
bool BlockIsMarked(EditorState& Editor);
// The block's text, one piece a line, without the blanks that only pad a
// line out to 68 columns.
Lines BlockText(EditorState& Editor);

void MarkBlockBegin(EditorState& Editor);
void MarkBlockEnd(EditorState& Editor);
void ToggleBlockHidden(EditorState& Editor);
void CopyBlock(EditorState& Editor);
void MoveBlock(EditorState& Editor);
void DeleteBlock(EditorState& Editor);

// The columns of `line` that the shown block covers: from `first` up to
// (not including) `end`; first == end when none.
struct MarkedColumns {
  int first = 0;
  int end = 0;
};
MarkedColumns MarkedColumnsOf(EditorState& Editor, int line);

}  // namespace formix
