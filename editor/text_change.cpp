#include "editor/text_change.h"

#include <algorithm>

namespace formix {
namespace {

constexpr EditorLine AllBlanks = [] {
  EditorLine line{};
  line.chars.fill(' ');
  return line;
}();

}  // namespace

// Whole lines compared, since every key asks for this over all 500 lines.
int TextExtent(const EditorState& state) {
  int line = EditorLineCapacity;
  while (line >= 1 && state.EditorLines[line] == AllBlanks) --line;
  return line;
}

ChangedLines CompareTexts(const EditorState& before, const EditorState& after) {
  if (std::equal(before.EditorLines.begin(), before.EditorLines.end(), after.EditorLines.begin())) {
    return {};
  }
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
