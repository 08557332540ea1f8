// The mini-editor.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/print_job.h"
#include "editor/editor_state.h"

namespace formix {

// The text the editor hands back, and whether a file holds it as it is.
struct EditedMessage {
  Message message;
  bool onlyInMemory = false;
};

// Runs the editor once: on `goOnWith` when given; otherwise it starts blank
// and first reads `readFirst`, or with no name the file its read dialog
// proposes (AUTOLOAD.MSG at first). Returns the edited text; may end the
// program (abort, message too long).
EditedMessage RunEditor(EditorState& Editor, const EditedMessage* goOnWith, std::string_view readFirst = {});

// From the start of RunEditor to its end; still true when a failure ended
// the run inside it.
bool EditorHoldsText(const EditorState& Editor);

// While the editor runs (or when a failure ended the run inside it), its
// text in the message file format (CR LF after each line) when it changed
// since it was last read or saved; otherwise nothing.
std::string EditorUnsavedText(const EditorState& Editor);

// The last step of RunEditor: the editor's lines up to LastLine as a message
// (body before the first "!" line, MFR after it). A body of more than 400
// lines is offered for saving and ends the program, or, when the operator
// leaves that save with text no file holds, gives nothing, so that the
// editor takes the text up again.
std::optional<Message> HandEditorText(EditorState& Editor);

}  // namespace formix
