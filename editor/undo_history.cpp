#include "editor/undo_history.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "base/console_io.h"
#include "editor/editor_screen.h"
#include "editor/text_anchor.h"
#include "editor/text_change.h"

namespace formix {
namespace {

// A step holds at most the 500 lines of the text, so these bounds keep at
// least 1,200 steps of any size, and far more of ordinary typing.
constexpr std::size_t MaxSteps = 10000;
constexpr std::size_t MaxStoredBytes = std::size_t{40} << 20;

struct CursorPlace {
  std::int16_t line = 1;
  std::int16_t column = 1;
  std::int16_t top = 1;
  friend bool operator==(const CursorPlace&, const CursorPlace&) = default;
};

CursorPlace CursorOf(const EditorPlace& e) { return {e.CurrentLine, e.CurrentColumn, e.TopLine}; }
CursorPlace CursorOf(const EditorState& e) { return CursorOf(PlaceOf(e)); }

struct BlockMarks {
  TextPoint begin;
  TextPoint end;
  friend bool operator==(const BlockMarks&, const BlockMarks&) = default;
};

BlockMarks MarksOf(const EditorPlace& e) { return {e.BlockBegin, e.BlockEnd}; }
BlockMarks MarksOf(const EditorState& e) { return {e.BlockBegin, e.BlockEnd}; }

// Applying a step puts `lines` in place of the `replaced` lines from `first`
// on, sets LastLine and takes the cursor to `restore`. The block marks go
// back to `restoreMarks` too, unless they were set anew since the change:
// then they stay on their lines.
struct Step {
  int first = 1;
  int replaced = 0;
  std::vector<EditorLine> lines;
  std::int16_t lastLine = 0;
  CursorPlace restore;
  CursorPlace other;  // where the cursor stood on the other side of the change
  BlockMarks restoreMarks;
  BlockMarks otherMarks;
  std::size_t Bytes() const { return sizeof(Step) + lines.size() * sizeof(EditorLine); }
};

// The step back from `after` to the editor that stood at `before` with the text `text`.
Step StepBack(const EditorPlace& before, const PriorText& text, const EditorState& after, const ChangedLines& change) {
  Step step;
  step.first = change.first;
  step.replaced = change.added;
  for (int k = 0; k < change.removed; ++k) step.lines.push_back(text[change.first + k]);
  step.lastLine = before.LastLine;
  step.restore = CursorOf(before);
  step.other = CursorOf(after);
  step.restoreMarks = MarksOf(before);
  step.otherMarks = MarksOf(after);
  return step;
}

// The word being typed: its step is the last undo step, recomputed from the
// text as it was before the word after each further character.
struct TypedWord {
  bool open = false;
  bool endsInBlank = false;
  CursorPlace cursorAfter;
};

}  // namespace

struct UndoHistory {
  std::deque<Step> undoSteps;
  std::deque<Step> redoSteps;
  std::size_t storedBytes = 0;
  TypedWord word;
  // The editor before the word being typed, and the lines its keys changed
  // as they stood then (by line number).
  EditorPlace beforeWord;
  std::vector<EditorText::NotedLine> wordLines;
};

EditorMemory::EditorMemory() : undo(std::make_unique<UndoHistory>()) {}
EditorMemory::~EditorMemory() = default;

namespace {

void ForgetRedo(UndoHistory& h) {
  for (const Step& step : h.redoSteps) h.storedBytes -= step.Bytes();
  h.redoSteps.clear();
}

void KeepWithinBounds(UndoHistory& h) {
  while (!h.undoSteps.empty() &&
         (h.undoSteps.size() + h.redoSteps.size() > MaxSteps || h.storedBytes > MaxStoredBytes)) {
    h.storedBytes -= h.undoSteps.front().Bytes();
    h.undoSteps.pop_front();
    if (h.undoSteps.empty()) h.word.open = false;
  }
}

void PushUndo(UndoHistory& h, Step step) {
  h.storedBytes += step.Bytes();
  h.undoSteps.push_back(std::move(step));
  KeepWithinBounds(h);
}

// Applies `step` to the editor and returns the step that takes it back.
Step Apply(EditorState& Editor, const Step& step) {
  const int first = std::clamp(step.first, 1, EditorLineCapacity);
  const int end = std::max(TextExtent(Editor), first - 1);
  const int replaced = std::clamp(step.replaced, 0, end - first + 1);
  Step back;
  back.first = first;
  back.replaced = static_cast<int>(step.lines.size());
  for (int k = 0; k < replaced; ++k) back.lines.push_back(Editor.EditorLines[first + k]);
  back.lastLine = Editor.LastLine;
  back.restore = step.other;
  back.other = step.restore;
  back.restoreMarks = MarksOf(Editor);

  EditorText& text = Editor.EditorLines;
  const EditorText::Mark unapplied = text.MarkNow();
  int line = first;
  if (static_cast<int>(step.lines.size()) == replaced) {
    // Line for line: nothing after them moves.
    for (const EditorLine& old : step.lines) text.Set(line++, old);
  } else {
    std::vector<EditorLine> after;
    for (int moved = first + replaced; moved <= end; ++moved) after.push_back(text[moved]);
    for (const EditorLine& old : step.lines) {
      if (line <= EditorLineCapacity) text.Set(line++, old);
    }
    for (const EditorLine& moved : after) {
      if (line <= EditorLineCapacity) text.Set(line++, moved);
    }
    for (; line <= end; ++line) text.Set(line, Editor.BlankLine);
  }

  if (MarksOf(Editor) == step.otherMarks) {
    Editor.BlockBegin = step.restoreMarks.begin;
    Editor.BlockEnd = step.restoreMarks.end;
  } else {
    MarksFollowEdit(Editor, PriorText(text, unapplied), Editor.BlockBegin, Editor.BlockEnd,
                    {static_cast<std::int16_t>(first), 1});
  }
  back.otherMarks = MarksOf(Editor);
  Editor.LastLine = step.lastLine;
  Editor.CurrentLine = step.restore.line;
  Editor.CurrentColumn = step.restore.column;
  Editor.TopLine = step.restore.top;
  RedrawText(Editor);
  return back;
}

// Applies the last step of `from`; the step that takes it back goes onto `onto`.
void TakeStep(EditorState& Editor, std::deque<Step>& from, std::deque<Step>& onto) {
  UndoHistory& h = *Editor.Memory->undo;
  h.word.open = false;
  if (from.empty()) {
    RefuseKey(Editor);
    return;
  }
  const Step step = std::move(from.back());
  from.pop_back();
  h.storedBytes -= step.Bytes();
  Step back = Apply(Editor, step);
  h.storedBytes += back.Bytes();
  onto.push_back(std::move(back));
  KeepWithinBounds(h);
}

}  // namespace

void ForgetUndoHistory(EditorState& Editor) {
  UndoHistory& h = *Editor.Memory->undo;
  h.undoSteps.clear();
  h.redoSteps.clear();
  h.storedBytes = 0;
  h.word.open = false;
  h.wordLines.clear();
}

void RecordChange(EditorState& Editor, const EditorPlace& before, bool typed) {
  UndoHistory& h = *Editor.Memory->undo;
  TypedWord& word = h.word;
  const PriorText text = KeyStartText(Editor);
  const ChangedLines change = CompareTexts(text, Editor.EditorLines);
  const bool changed = change.Any() || before.LastLine != Editor.LastLine;
  if (!typed) word.open = false;
  if (!changed) return;
  ForgetRedo(h);

  const bool blank = Editor.EditorKey == ' ';
  const bool sameWord = typed && word.open && word.cursorAfter == CursorOf(before) && !(word.endsInBlank && !blank);
  if (sameWord) {
    h.storedBytes -= h.undoSteps.back().Bytes();
    h.undoSteps.pop_back();
    text.KeepIn(h.wordLines);
    const PriorText wordText(Editor.EditorLines, h.wordLines);
    PushUndo(h, StepBack(h.beforeWord, wordText, Editor, CompareTexts(wordText, Editor.EditorLines)));
  } else {
    PushUndo(h, StepBack(before, text, Editor, change));
    word.open = typed;
    h.wordLines.clear();
    if (typed) {
      h.beforeWord = before;
      text.KeepIn(h.wordLines);
    }
  }
  word.endsInBlank = blank;
  word.cursorAfter = CursorOf(Editor);
}

void UndoChange(EditorState& Editor) {
  UndoHistory& h = *Editor.Memory->undo;
  TakeStep(Editor, h.undoSteps, h.redoSteps);
}
void RedoChange(EditorState& Editor) {
  UndoHistory& h = *Editor.Memory->undo;
  TakeStep(Editor, h.redoSteps, h.undoSteps);
}

}  // namespace formix
