// The editor's keys: the control-key table with its Ctrl-K and Ctrl-Q
// prefixes, the extended-key table, and typed characters.
#pragma once

#include <cstdint>

namespace formix {

// Reads keys until F10 or Ctrl-K D.
void EditorKeyLoop();
// One key of the stream; an extended key is dispatched on its scan code.
void HandleControlKey();
void HandleExtendedKey();

}  // namespace formix
