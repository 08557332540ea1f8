// What a key changed in the editor's text, told as one run of lines.
#pragma once

#include "editor/editor_state.h"
#include "editor/editor_text.h"

namespace formix {

// From line `first` on, `removed` lines of the old text stand where the new
// text has `added` lines; the lines before and after them are the same.
struct ChangedLines {
  int first = 1;
  int removed = 0;
  int added = 0;
  bool Any() const { return removed > 0 || added > 0; }
};

// The smallest such run between the text as it stood and as it is now.
ChangedLines CompareTexts(const PriorText& before, const EditorText& after);
// The same between two editors' texts.
ChangedLines CompareTexts(const EditorState& before, const EditorState& after);

// The last line with text on it (0 for none); every line after it is blank.
int TextExtent(const EditorState& state);

}  // namespace formix
