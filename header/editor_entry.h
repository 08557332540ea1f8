// The way back into the mini-editor for the "!" option of the header stage's
// menus. The main flow hands it in: the stage includes no stage beside it.
#pragma once

#include <functional>

#include "base/print_job.h"

namespace formix {

// Runs the editor once and returns the text it leaves: with `goOnWith` it
// goes on with that text; with none it starts afresh on the message file,
// so that its long lines are split as they were on the way in.
using EditorEntry = std::function<Message(const Message* goOnWith)>;

}  // namespace formix
