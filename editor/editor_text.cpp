/*
 * Keeps the old contents of changed lines, so that the text can be rolled back, compared with its
 * file or read as it was. Set and Edit pass through Note, which feeds two separate lists: noted_
 * for marks and saved_ for the comparison with the file. GoBackTo unwinds noted_ from its end,
 * while PriorText lays its entries over the present lines. A mark is just a length of noted_, so
 * StartNew and ForgetChanges end the use of earlier marks.
 */
#include "editor/editor_text.h"

#include <algorithm>

namespace formix {
namespace {

constexpr EditorLine AllBlanks = [] {
  EditorLine line{};
  line.chars.fill(' ');
  return line;
}();

}  // namespace

EditorLine MakeEditorLine(std::string_view text) {
  EditorLine line = AllBlanks;
  for (std::size_t i = 0; i < text.size() && i < line.chars.size(); ++i) line.chars[i] = text[i];
  return line;
}

bool IsBlankLine(const EditorLine& line) { return line == AllBlanks; }

void EditorText::Note(int line) {
  extentBound_ = std::max(extentBound_, line);
  const auto slot = static_cast<std::size_t>(line);
  if (savedKnown_ && !changedSinceSaved_[slot]) {
    changedSinceSaved_[slot] = true;
    saved_.push_back({static_cast<std::int16_t>(line), lines_[line]});
  }
  if (!noting_) return;
  if (notedSinceMark_[slot]) return;
  notedSinceMark_[slot] = true;
  noted_.push_back({static_cast<std::int16_t>(line), lines_[line]});
}

void EditorText::Set(int line, const EditorLine& text) {
  if (lines_[line] == text) return;
  Note(line);
  lines_[line] = text;
}

// The reference must not be kept past the next MarkNow: a change through it would then go unnoted.
EditorLine& EditorText::Edit(int line) {
  Note(line);
  return lines_[line];
}

void EditorText::Fill(const EditorLine& text) {
  for (int line = 1; line <= EditorLineCapacity; ++line) Set(line, text);
}

void EditorText::StartNew(const EditorLine& blank) {
  for (EditorLine& line : lines_) line = blank;
  extentBound_ = EditorLineCapacity;
  noted_ = {};
  notedSinceMark_.reset();
  saved_ = {};
  changedSinceSaved_.reset();
  savedKnown_ = false;
  noting_ = false;
}

int EditorText::Extent() const {
  while (extentBound_ >= 1 && lines_[extentBound_] == AllBlanks) --extentBound_;
  return extentBound_;
}

EditorText::Mark EditorText::MarkNow() {
  noting_ = true;
  notedSinceMark_.reset();
  return {noted_.size()};
}

void EditorText::GoBackTo(Mark mark) {
  while (noted_.size() > mark.noted) {
    const NotedLine& old = noted_.back();
    // The line put back may have text beyond a bound that Extent has narrowed since.
    extentBound_ = std::max<int>(extentBound_, old.line);
    lines_[old.line] = old.text;
    noted_.pop_back();
  }
  // Lines changed from here on must be noted again.
  notedSinceMark_.reset();
}

void EditorText::ForgetChanges() {
  // A step that changed much gives its memory back.
  constexpr std::size_t Kept = 64;
  if (noted_.capacity() > Kept) {
    noted_ = {};
  } else {
    noted_.clear();
  }
  notedSinceMark_.reset();
  noting_ = true;
}

void EditorText::NoteSaved() {
  saved_ = {};
  changedSinceSaved_.reset();
  savedKnown_ = true;
}

bool EditorText::DiffersFromSaved(int upTo) const {
  if (!savedKnown_) return true;
  // Compares the texts, so a line changed and then changed back does not count.
  return std::any_of(saved_.begin(), saved_.end(),
                     [this, upTo](const NotedLine& old) { return old.line <= upTo && old.text != lines_[old.line]; });
}

PriorText::PriorText(const EditorText& now, EditorText::Mark since) : now_(now) {
  for (const EditorText::NotedLine* noted = now.NotedSince(since); noted != now.NotedEnd(); ++noted) {
    old_.push_back({noted->line, &noted->text});
  }
  // The first noted of each line holds it as it stood at the mark.
  std::stable_sort(old_.begin(), old_.end(), [](const Old& a, const Old& b) { return a.line < b.line; });
  // Relies on the stable sort, as unique keeps the first of equal lines: (7,A), (3,X), (7,B) end
  // as (3,X), (7,A).
  old_.erase(std::unique(old_.begin(), old_.end(), [](const Old& a, const Old& b) { return a.line == b.line; }),
             old_.end());
}

// Keeps pointers into old, which must outlive this object unchanged, and does not sort, though the
// lookups need line order.
PriorText::PriorText(const EditorText& now, const std::vector<EditorText::NotedLine>& old) : now_(now) {
  for (const EditorText::NotedLine& line : old) old_.push_back({line.line, &line.text});
}

const EditorLine& PriorText::operator[](int line) const {
  const auto found = std::lower_bound(old_.begin(), old_.end(), line, [](const Old& a, int l) { return a.line < l; });
  return found != old_.end() && found->line == line ? *found->text : now_[line];
}

int PriorText::FirstChanged() const {
  for (const Old& old : old_) {
    if (*old.text != now_[old.line]) return old.line;
  }
  return 0;
}

int PriorText::LastChanged() const {
  for (auto old = old_.rbegin(); old != old_.rend(); ++old) {
    if (*old->text != now_[old->line]) return old->line;
  }
  return 0;
}

int PriorText::Extent() const {
  // Every line after the text's extent now is blank now, and stood blank
  // at the mark unless it changed since.
  int extent = now_.Extent();
  for (auto old = old_.rbegin(); old != old_.rend() && old->line > extent; ++old) {
    if (!IsBlankLine(*old->text)) return old->line;
  }
  while (extent >= 1 && IsBlankLine((*this)[extent])) --extent;
  return extent;
}

void PriorText::KeepIn(std::vector<EditorText::NotedLine>& old) const {
  const std::size_t held = old.size();
  for (const Old& line : old_) {
    if (*line.text == now_[line.line]) continue;
    const auto end = old.begin() + static_cast<std::ptrdiff_t>(held);
    const auto found = std::lower_bound(old.begin(), end, line.line,
                                        [](const EditorText::NotedLine& a, int l) { return a.line < l; });
    // An entry already held wins, so old keeps the earlier text. The search covers just the held
    // part, which stays sorted while new lines gather behind it for the merge.
    if (found == end || found->line != line.line) old.push_back({line.line, *line.text});
  }
  std::inplace_merge(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(held), old.end(),
                     [](const EditorText::NotedLine& a, const EditorText::NotedLine& b) { return a.line < b.line; });
}

}  // namespace formix
