// What the harness reads of a program in a pseudo-terminal: its answer to a
// key (bytes and time), its screen, a check that a repaint is whole, its
// memory, and the spread of many timings.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "bench/editors.h"
#include "e2e/terminal_session.h"

namespace formix::bench {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration);

struct Spread {
  double median = 0;
  double p10 = 0;
  double p90 = 0;
  int count = 0;
};
Spread SpreadOf(std::vector<double> values);

bool CursorInText(const e2e::TerminalSession& session, const Editor& editor);

// The answer to keys just sent: the bytes the program wrote and the time
// from the keys to the last of them, once the program has been quiet for a
// while with the cursor back in the text (or, given `done`, once that holds).
// `ok` is false when that did not happen within a few seconds.
struct Answer {
  std::size_t bytes = 0;
  double milliseconds = 0;
  bool ok = false;
};
using Condition = std::function<bool()>;
Answer AwaitAnswer(e2e::TerminalSession& session, const Editor& editor, std::size_t before, Clock::time_point sent,
                   const Condition& done = {});
// Sends each group of keys in turn, waiting for each answer; the answer is the last group's.
Answer Press(e2e::TerminalSession& session, const Editor& editor, const KeyGroups& groups,
             const Condition& done = {});
Answer Press(e2e::TerminalSession& session, const Editor& editor, const std::string& keys,
             const Condition& done = {});
// Waits until the program has written nothing for `quiet`.
void WaitForQuiet(e2e::TerminalSession& session, std::chrono::milliseconds quiet = std::chrono::milliseconds{150});

// The screen as text with its cursor, the clock's digits left out, to tell
// when a screen has been drawn as it was once before.
std::string Snapshot(const e2e::TerminalSession& session);
// Waits for the first screen to settle and returns its snapshot; empty when it never came up.
std::string SettledScreen(e2e::TerminalSession& session);

// From the first screen into the editing screen, once it has settled: its
// snapshot, empty when it did not come up.
std::string IntoEditor(e2e::TerminalSession& session, const Editor& editor);

// Starts `editor` on `text` and brings up its editing screen, waiting for
// it to settle. Null when it did not come up.
std::unique_ptr<e2e::TerminalSession> OpenEditing(const Editor& editor, const std::string& text = "");

// Whether `repaint`, written after `earlier`, sets every cell of an 80 x 25
// screen whatever it showed: the same bytes over a screen of garbage give
// the same screen.
bool RepaintsWholeScreen(const std::string& earlier, const std::string& repaint);
// Cells of the screen that show something other than a blank.
int NonBlankCells(const e2e::TerminalSession& session);

// Proportional and unique set size of a process in kB, from smaps_rollup.
struct MemoryUse {
  double pss = 0;
  double uss = 0;
};
MemoryUse MemoryOf(pid_t pid);

}  // namespace formix::bench
