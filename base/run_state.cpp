/*
 * Holds the one run state and resets its message store alone or all of it.
 */
#include "base/run_state.h"

namespace formix {

RunState TheRun;

void ClearMessageStore() {
  TheRun.MessageLineCount = 0;
  TheRun.MfrLineCount = 0;
  for (auto& line : TheRun.MessageText) line.Clear();
  for (auto& line : TheRun.MfrText) line.Clear();
}

void ResetRunState() {
  TheRun = RunState{};
}

}  // namespace formix
