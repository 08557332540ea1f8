#include "editor/editor_state.h"

namespace formix {

// Placeholders until the dialogs exist.
void SaveMessageText() {}
void InsertFile(bool) {}
void FindString() {}
void ZapAllText() {}
void AbortEditor() {}
void ShowEditorHelp() {}

}  // namespace formix
