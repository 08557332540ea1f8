// The editor's keys: the control-key table with its Ctrl-K and Ctrl-Q
// prefixes, the tables of the function and cursor keys and the Alt letters,
// and typed characters.
#pragma once

namespace formix {

// Reads keys until F10 or Ctrl-K D.
void EditorKeyLoop();
// Reads one key (or a paste), runs it, shows the status.
void HandleNextKey();

}  // namespace formix
