// The editor's 500 lines of text. Every change to a line goes through Set or
// Edit, which note the line as it stood before the first change after a
// mark (and after the text was last saved). So going back to a mark puts
// back just the lines changed since, and the text as it stood at a mark can
// be read without a copy of it: a key costs what it changes, not the whole
// text.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace formix {

inline constexpr int EditorLineCapacity = 500;
inline constexpr int EditorLineWidth = 68;

// Always exactly 68 characters, padded with blanks.
struct EditorLine {
  std::array<char, EditorLineWidth> chars{};
  std::string_view View() const { return {chars.data(), chars.size()}; }
  char& operator[](int column) { return chars[static_cast<std::size_t>(column - 1)]; }  // 1-based
  char operator[](int column) const { return chars[static_cast<std::size_t>(column - 1)]; }
  friend bool operator==(const EditorLine&, const EditorLine&) = default;
};

// The text padded with blanks (or cut) to 68 characters.
EditorLine MakeEditorLine(std::string_view text);
bool IsBlankLine(const EditorLine& line);

class EditorText {
 public:
  // A moment of the text to go back to or to compare with.
  struct Mark {
    std::size_t noted = 0;
  };
  // A line as it stood before it changed.
  struct NotedLine {
    std::int16_t line = 0;
    EditorLine text;
  };

  const EditorLine& operator[](int line) const { return lines_[line]; }
  auto begin() const { return lines_.begin(); }
  auto end() const { return lines_.end(); }

  void Set(int line, const EditorLine& text);
  // The line to change in place; noted as it stands first.
  EditorLine& Edit(int line);
  // Every line.
  void Fill(const EditorLine& text);
  // Every line `blank`, and a new text from here: nothing before can be
  // gone back to, no file holds it until NoteSaved, and what it is loaded
  // with is noted only from the next mark (or ForgetChanges) on.
  void StartNew(const EditorLine& blank);
  // The last line with text on it (0 for none); every line after it is blank.
  int Extent() const;

  // From here on the lines are noted afresh, so that the text can go back here.
  Mark MarkNow();
  // Puts back every line changed since `mark`.
  void GoBackTo(Mark mark);
  // Forgets what was noted: nothing before now can be gone back to.
  void ForgetChanges();
  // What was noted since `mark`, in the order noted; a line may be there
  // more than once (once for each mark it changed after), the first one
  // holding it as it stood at `mark`.
  const NotedLine* NotedSince(Mark mark) const { return noted_.data() + mark.noted; }
  const NotedLine* NotedEnd() const { return noted_.data() + noted_.size(); }

  // The text as it stands is the one a file holds, to tell later whether
  // any of lines 1 to `upTo` differs from it.
  void NoteSaved();
  bool DiffersFromSaved(int upTo) const;

 private:
  void Note(int line);

  NumberedArray<EditorLine, EditorLineCapacity> lines_;
  std::vector<NotedLine> noted_;
  std::bitset<EditorLineCapacity + 1> notedSinceMark_;
  // The lines changed since NoteSaved, as they stood then.
  std::vector<NotedLine> saved_;
  std::bitset<EditorLineCapacity + 1> changedSinceSaved_;
  bool savedKnown_ = false;
  bool noting_ = true;
  // No line after this one has text (a bound, narrowed when asked).
  mutable int extentBound_ = EditorLineCapacity;
};

// The text as it stood at a mark, read through the lines noted since over
// the text as it is now. Valid while the text does not change.
class PriorText {
 public:
  PriorText(const EditorText& now, EditorText::Mark since);
  // The lines in `old` (by line number, each once) stood so; the rest as now.
  PriorText(const EditorText& now, const std::vector<EditorText::NotedLine>& old);

  const EditorLine& operator[](int line) const;
  int Extent() const;
  // The first and the last line that differ from the text now; 0 when none does.
  int FirstChanged() const;
  int LastChanged() const;
  // Adds to `old` (by line number, each once) the lines that differ from
  // the text now and that `old` does not hold yet.
  void KeepIn(std::vector<EditorText::NotedLine>& old) const;

 private:
  struct Old {
    std::int16_t line;
    const EditorLine* text;
  };
  const EditorText& now_;
  std::vector<Old> old_;  // by line number
};

}  // namespace formix
