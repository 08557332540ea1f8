// The editor's keys: the control-key table with its Ctrl-K and Ctrl-Q
// prefixes, the extended-key table, and typed characters.
#pragma once

#include <cstdint>

namespace formix {

// Reads keys until F10 or Ctrl-K D.
void EditorKeyLoop();
// Reads one key (an extended key: its 0 and scan code), runs it, shows the status.
void HandleNextKey();
// The tables, for EditorKey below 32 and for the scan code of an extended key.
void HandleControlKey();
void HandleExtendedKey();

}  // namespace formix
