// The editor's keys: the control-key table with its Ctrl-K and Ctrl-Q
// prefixes, the tables of the function and cursor keys and the Alt letters,
// and typed characters.
#pragma once

#include "editor/editor_state.h"

namespace formix {

// Reads keys until F10 or Ctrl-K D.
void EditorKeyLoop(EditorState& Editor);
// Reads one key (or a paste), runs it, shows the status.
void HandleNextKey(EditorState& Editor);

}  // namespace formix
