#include "shell/help_viewer.h"

#include "shell/console_io.h"

namespace formix {

// Placeholder until the help file reader exists.
void ShowHelp(std::string_view topic) {
  SetBackground(0);
  ClearScreen();
  UseColor(WarningColor);
  Write("Help for \"");
  Write(topic);
  Write("\" is not available yet.");
  EndLine();
  Pause();
  UseColor(NormalColor);
  ClearScreen();
}

}  // namespace formix
