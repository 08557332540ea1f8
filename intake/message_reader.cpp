#include "intake/message_reader.h"

#include "shell/console_io.h"
#include "shell/run_state.h"

namespace formix {

// Placeholder: plain lines, no cleaning or limits yet.
std::string ReadMessageLine() {
  std::string line = WorkFile.ReadLine(255);
  return UpperCase(line);
}

void ReadMessageFile() {
  EndLine();
  UseColor(NormalColor);
  Write("reading and checking file for length ... ");
  EndLine();
  int n = 0;
  while (!WorkFile.AtTextEnd() && n < MaxMessageLines) {
    std::string line = ReadMessageLine();
    if (line.empty()) continue;
    TheRun.MessageText[++n] = line;
  }
  TheRun.MessageLineCount = static_cast<std::int16_t>(n);
  WorkFile.Close();
}

}  // namespace formix
