// Undo and redo of the editor's changes. Each key that changes the text is
// one step, found from the lines the key changed as they stood before it,
// so every operation is covered whatever it does inside; typing is one step
// a word.
#pragma once

#include "editor/editor_state.h"

namespace formix {

// Forgets every step: the text as it stands is where undo stops.
void ForgetUndoHistory(EditorState& Editor);

// Records what the last key changed: the lines changed since the key began
// (StartKey), and the editor's place `before` it. `typed` tells that the
// key was a typed character, which joins the step of the word being typed.
// A key that changed nothing records nothing.
void RecordChange(EditorState& Editor, const EditorPlace& before, bool typed);

// Alt-U and Alt-E: put back the text before the last step (or after the
// last undone one) and the cursor where that change was made. Beep when
// there is nothing to undo or redo.
void UndoChange(EditorState& Editor);
void RedoChange(EditorState& Editor);

}  // namespace formix
