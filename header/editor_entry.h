// The way back into the mini-editor for the "!" option of the header stage's
// menus. The main flow hands it in: the stage includes no stage beside it.
#pragma once

namespace formix {

// Runs the editor once: with loadExisting it goes on with the message store,
// without it starts blank and reads InsertFileName.
using EditorEntry = void (*)(bool loadExisting);

}  // namespace formix
