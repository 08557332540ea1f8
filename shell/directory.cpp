#include "shell/directory.h"

#include "shell/console_io.h"

namespace formix {

// Placeholders until the directory dialogs exist.
void ListDirectory() {
  EndLine();
  Write("(directory listing not available yet)");
  EndLine();
}

void ChangeDirectory() {
  EndLine();
  Write("(change of directory not available yet)");
  EndLine();
}

}  // namespace formix
