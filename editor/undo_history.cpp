#include "editor/undo_history.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <memory>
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

CursorPlace CursorOf(const EditorState& e) { return {e.CurrentLine, e.CurrentColumn, e.TopLine}; }

struct BlockMarks {
  TextPoint begin;
  TextPoint end;
  friend bool operator==(const BlockMarks&, const BlockMarks&) = default;
};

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

Step StepBack(const EditorState& before, const EditorState& after, const ChangedLines& change) {
  Step step;
  step.first = change.first;
  step.replaced = change.added;
  for (int k = 0; k < change.removed; ++k) step.lines.push_back(before.EditorLines[change.first + k]);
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
  // The text before the word being typed; without a memory of its own.
  std::unique_ptr<EditorState> beforeWord;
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

  static EditorState unapplied;
  unapplied = Editor;
  std::vector<EditorLine> after;
  for (int line = first + replaced; line <= end; ++line) after.push_back(Editor.EditorLines[line]);
  int line = first;
  for (const EditorLine& text : step.lines) {
    if (line <= EditorLineCapacity) Editor.EditorLines[line++] = text;
  }
  for (const EditorLine& text : after) {
    if (line <= EditorLineCapacity) Editor.EditorLines[line++] = text;
  }
  for (; line <= end; ++line) Editor.EditorLines[line] = Editor.BlankLine;

  if (MarksOf(Editor) == step.otherMarks) {
    Editor.BlockBegin = step.restoreMarks.begin;
    Editor.BlockEnd = step.restoreMarks.end;
  } else {
    MarksFollowEdit(Editor, unapplied, {static_cast<std::int16_t>(first), 1});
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

bool Changed(EditorState& Editor, const EditorState& before, const ChangedLines& change) {
  return change.Any() || before.LastLine != Editor.LastLine;
}

}  // namespace

void ForgetUndoHistory(EditorState& Editor) {
  UndoHistory& h = *Editor.Memory->undo;
  h.undoSteps.clear();
  h.redoSteps.clear();
  h.storedBytes = 0;
  h.word.open = false;
}

void RecordChange(EditorState& Editor, const EditorState& before, bool typed) {
  UndoHistory& h = *Editor.Memory->undo;
  TypedWord& word = h.word;
  const ChangedLines change = CompareTexts(before, Editor);
  const bool changed = Changed(Editor, before, change);
  if (!typed) word.open = false;
  if (!changed) return;
  ForgetRedo(h);

  const bool blank = Editor.EditorKey == ' ';
  const bool sameWord = typed && word.open && word.cursorAfter == CursorOf(before) && !(word.endsInBlank && !blank);
  if (sameWord) {
    h.storedBytes -= h.undoSteps.back().Bytes();
    h.undoSteps.pop_back();
    PushUndo(h, StepBack(*h.beforeWord, Editor, CompareTexts(*h.beforeWord, Editor)));
  } else {
    PushUndo(h, StepBack(before, Editor, change));
    word.open = typed;
    if (typed) {
      h.beforeWord = std::make_unique<EditorState>(before);
      h.beforeWord->Memory.reset();  // a memory of its own would hold this one for good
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
