#include "editor/text_change.h"

#include <algorithm>

namespace formix {

int TextExtent(const EditorState& state) {
  for (int line = EditorLineCapacity; line >= 1; --line) {
    if (!IsBlank(state.EditorLines[line].View())) return line;
  }
  return 0;
}

ChangedLines CompareTexts(const EditorState& before, const EditorState& after) {
  const int oldEnd = TextExtent(before);
  const int newEnd = TextExtent(after);
  const int shorter = std::min(oldEnd, newEnd);
  int same = 0;
  while (same < shorter && before.EditorLines[same + 1] == after.EditorLines[same + 1]) ++same;
  int sameAtEnd = 0;
  while (sameAtEnd < shorter - same && before.EditorLines[oldEnd - sameAtEnd] == after.EditorLines[newEnd - sameAtEnd]) {
    ++sameAtEnd;
  }
  return {same + 1, oldEnd - sameAtEnd - same, newEnd - sameAtEnd - same};
}

}  // namespace formix
