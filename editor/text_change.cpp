#include "editor/text_change.h"

#include <algorithm>

namespace formix {
namespace {

// Given that the lines before `firstChanged` are the same, the run from the
// first line that differs to the last one, counted from the texts' ends.
template <typename Before, typename After>
ChangedLines RunBetween(const Before& before, const After& after, int firstChanged, int oldEnd, int newEnd) {
  const int shorter = std::min(oldEnd, newEnd);
  const int same = std::min(firstChanged - 1, shorter);
  int sameAtEnd = 0;
  while (sameAtEnd < shorter - same && before[oldEnd - sameAtEnd] == after[newEnd - sameAtEnd]) ++sameAtEnd;
  return {same + 1, oldEnd - sameAtEnd - same, newEnd - sameAtEnd - same};
}

}  // namespace

int TextExtent(const EditorState& state) { return state.EditorLines.Extent(); }

ChangedLines CompareTexts(const PriorText& before, const EditorText& after) {
  const int first = before.FirstChanged();
  if (first == 0) return {};
  const int oldEnd = before.Extent();
  const int newEnd = after.Extent();
  if (oldEnd == newEnd) {
    // Line for line: what follows the last changed line is the same.
    const int last = before.LastChanged();
    return {first, last - first + 1, last - first + 1};
  }
  return RunBetween(before, after, first, oldEnd, newEnd);
}

ChangedLines CompareTexts(const EditorState& before, const EditorState& after) {
  const EditorText& old = before.EditorLines;
  const EditorText& now = after.EditorLines;
  int first = 1;
  while (first <= EditorLineCapacity && old[first] == now[first]) ++first;
  if (first > EditorLineCapacity) return {};
  return RunBetween(old, now, first, old.Extent(), now.Extent());
}

}  // namespace formix
