// The editor the in-process tests drive, one for the test program, as the
// main flow holds one for a run.
#pragma once

#include "editor/editor_state.h"

namespace formix {

inline EditorState Editor;

}  // namespace formix
