// The editor's dialogs, each on a screen or in a prompt area of its own.
#pragma once

#include "editor/editor_state.h"

namespace formix {

enum class SaveOutcome {
  Saved,   // the file holds the text
  Left,    // the operator left the dialog with Esc
  Failed,  // shown to the operator; no file was changed
};

// The editor's lines up to LastLine into a file the operator names; the
// editor screen is drawn again afterwards.
SaveOutcome SaveMessageText(EditorState& Editor);
// The marked block alone into a file the operator names, with the same
// questions and safety; the text stays as it is.
SaveOutcome WriteBlockToFile(EditorState& Editor);
// With `interactive`, first the read (insert) dialog. Then InsertFileName is
// read into the lines from CurrentLine on; the cursor returns to its line.
void InsertFile(EditorState& Editor, bool interactive);
// Asks for a text and moves the cursor to where it next stands.
void FindString(EditorState& Editor);
// Asks for a text, what replaces it and the options, then replaces it.
void ReplaceString(EditorState& Editor);
// Ctrl-L: the last find again, from just after the cursor, or the last
// replace again from the cursor; beeps when nothing was looked for yet.
void FindNext(EditorState& Editor);
// A paste of `lines` lines refused, when only `fit` lines fit: says so in
// the prompt area until a key is struck.
void RefusePaste(EditorState& Editor, int lines, int fit);
// Blanks every line once the operator confirms.
void ZapAllText(EditorState& Editor);
// Save and end, end without saving, or back to the editor.
void AbortEditor(EditorState& Editor);
// The keys on one screen, with a way into the help file.
void ShowEditorHelp(EditorState& Editor);

}  // namespace formix
