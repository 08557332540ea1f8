#include "editor/editor.h"

#include "shell/console_io.h"

namespace formix {

// Placeholder until the editor exists: the store is left as it is.
void RunEditor(bool loadExisting) {
  EndLine();
  UseColor(WarningColor);
  Write(loadExisting ? "The mini-editor is not available yet (text kept)." : "The mini-editor is not available yet.");
  EndLine();
  Pause();
  UseColor(NormalColor);
  EndLine();
}

}  // namespace formix
