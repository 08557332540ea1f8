// The editor's keys: the control-key table with its Ctrl-K and Ctrl-Q
// prefixes, the extended-key table, and typed characters.
#pragma once

namespace formix {

// Reads keys until F10 or Ctrl-K D.
void EditorKeyLoop();
// Reads one key (an extended key: its 0 and scan code), runs it, shows the status.
void HandleNextKey();

}  // namespace formix
