/*
 * Drives an editor in a terminal session and turns what it writes into figures: answer times,
 * bytes, screen contents and memory. A caller opens a session on a text, lets the screen settle,
 * then presses keys; the output size and the clock are read just before the keys go out, and the
 * answer is counted from those two marks. An answer is complete once output has paused and a
 * condition holds, by default that the cursor is back in the text. Repaint checks replay recorded
 * output into separate libvterm screens, without touching the live session.
 */
#include "bench/measure.h"

#include <signal.h>
#include <vterm.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>

namespace formix::bench {
namespace {

using e2e::TerminalSession;
using e2e::Timeout;
using std::chrono::milliseconds;

// How long a program must stay silent for its answer to count as complete:
// longer than any pause inside one answer, far shorter than the time-outs.
constexpr milliseconds Quiet{60};
constexpr Timeout AnswerTimeout{5000};
// A key that draws nothing is given this long before its silence is taken as the answer; it must
// stay below AnswerTimeout, or silent keys would time out instead.
constexpr milliseconds NoAnswer{1000};

// Interpolates between the two nearest ranks, so the input must be in ascending order. For 10, 20,
// 30, 40 and p = 0.9, the position is 2.7, giving 30 + 10 * 0.7 = 37.
double Percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  const double at = p * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(at));
  // Keeps the upper rank inside the vector when p is 1 or there is a single value.
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

// A libvterm screen as the session's: 80 x 25, the alternate screen honoured.
struct Terminal {
  VTerm* vterm = vterm_new(25, 80);
  VTermScreen* screen = nullptr;
  Terminal() {
    vterm_set_utf8(vterm, 1);
    screen = vterm_obtain_screen(vterm);
    vterm_screen_enable_altscreen(screen, 1);
    vterm_screen_reset(screen, 1);
  }
  ~Terminal() { vterm_free(vterm); }
  // The destructor frees the raw handle, so a copy would free it twice.
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  void Feed(std::string_view bytes) { vterm_input_write(vterm, bytes.data(), bytes.size()); }
  VTermScreenCell At(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen, VTermPos{row, column}, &cell);
    return cell;
  }
  VTermPos Cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm), &position);
    return position;
  }
};

// A cell never written holds 0 and looks the same as a space, so the two compare equal.
bool SameCell(VTermScreenCell a, VTermScreenCell b) {
  const auto shown = [](uint32_t c) { return c == 0 ? uint32_t{' '} : c; };
  return shown(a.chars[0]) == shown(b.chars[0]) && vterm_color_is_equal(&a.fg, &b.fg) &&
         vterm_color_is_equal(&a.bg, &b.bg) && a.attrs.reverse == b.attrs.reverse && a.attrs.bold == b.attrs.bold &&
         a.attrs.blink == b.attrs.blink && a.attrs.underline == b.attrs.underline;
}

}  // namespace

bool CursorInText(const TerminalSession& session, const Editor& editor) {
  const int row = session.Cursor().row;
  return row >= editor.firstTextRow && row <= editor.lastTextRow;
}

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {Percentile(values, 0.5), Percentile(values, 0.1), Percentile(values, 0.9), static_cast<int>(values.size())};
}

// Both before and sent must be taken ahead of the Send, or a fast reply would be missed or timed
// short. On a time-out ok is false, yet the bytes and time so far are still filled in.
Answer AwaitAnswer(TerminalSession& session, const Editor& editor, std::size_t before, Clock::time_point sent,
                   const Condition& done) {
  Answer answer;
  answer.ok = session.WaitUntil(
      [&] {
        // A key that a program refuses in silence has its answer at once.
        const bool silent = session.Output().size() <= before;
        if (silent && Clock::now() - sent < NoAnswer) return false;
        if (!silent && Clock::now() - session.LastOutputAt() < Quiet) return false;
        return done ? done() : CursorInText(session, editor);
      },
      AnswerTimeout);
  answer.bytes = session.Output().size() - before;
  // Timed to the last output, not to now, so the Quiet wait is not part of the figure; a silent
  // key counts as 0.
  answer.milliseconds = answer.bytes > 0 ? Milliseconds(session.LastOutputAt() - sent) : 0;
  return answer;
}

// Sends the groups in order and returns the answer to the last one alone; the earlier ones only
// bring the program to the right state. With no groups, the default Answer comes back.
Answer Press(TerminalSession& session, const Editor& editor, const KeyGroups& groups, const Condition& done) {
  Answer answer;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const bool last = i + 1 == groups.size();
    if (!last) {
      // Its answer ended (a prompt takes the cursor out of the text, so that
      // alone counts), lest the next keys' answer carry the rest of it.
      const std::size_t before = session.Output().size();
      const Clock::time_point sent = Clock::now();
      session.Send(groups[i]);
      AwaitAnswer(session, editor, before, sent, [] { return true; });
      continue;
    }
    const std::size_t before = session.Output().size();
    const Clock::time_point sent = Clock::now();
    session.Send(groups[i]);
    answer = AwaitAnswer(session, editor, before, sent, done);
  }
  return answer;
}

Answer Press(TerminalSession& session, const Editor& editor, const std::string& keys, const Condition& done) {
  return Press(session, editor, KeyGroups{keys}, done);
}

void WaitForQuiet(TerminalSession& session, milliseconds quiet) {
  session.WaitUntil([&] { return Clock::now() - session.LastOutputAt() >= quiet; }, Timeout{20000});
}

std::string Snapshot(const TerminalSession& session) { return session.ScreenText(); }

std::string SettledScreen(TerminalSession& session) {
  // Without a first byte, a program still starting up would pass for a settled one.
  if (!session.WaitUntil([&] { return !session.Output().empty(); }, Timeout{10000})) return "";
  WaitForQuiet(session, milliseconds{400});
  return Snapshot(session);
}

std::string IntoEditor(TerminalSession& session, const Editor& editor) {
  session.Send(editor.intoEditor);
  if (!session.WaitForText(editor.editingScreenShows, Timeout{10000})) return "";
  WaitForQuiet(session, milliseconds{400});
  return Snapshot(session);
}

// Gives a session ready for keys, or null if nothing was drawn, the editing screen did not appear,
// or the cursor is outside the text rows.
std::unique_ptr<TerminalSession> OpenEditing(const Editor& editor, const std::string& text) {
  auto session = Start(editor, text);
  if (SettledScreen(*session).empty()) return nullptr;
  if (!editor.intoEditor.empty() && IntoEditor(*session, editor).empty()) return nullptr;
  if (!CursorInText(*session, editor)) return nullptr;
  return session;
}

// Both screens get the earlier output, one is then overwritten, and both get the repaint. A cell
// the repaint skips keeps its old content on one and the garbage on the other, so a single
// difference means a partial repaint.
bool RepaintsWholeScreen(const std::string& earlier, const std::string& repaint) {
  Terminal clean, garbled;
  clean.Feed(earlier);
  garbled.Feed(earlier);
  // Every cell overwritten with a character no program here draws, in the
  // pen the program left, then the cursor put back where it was.
  const VTermPos cursor = garbled.Cursor();
  std::string garbage;
  for (int row = 1; row <= 25; ++row) {
    // Each row is addressed outright, so filling column 80 does not depend on wrapping and the
    // screen does not scroll.
    garbage += "\x1b[" + std::to_string(row) + ";1H";
    for (int column = 0; column < 80; ++column) garbage += "\xc2\xa4";
  }
  // libvterm counts from 0 and the escape sequence from 1: row 4, column 9 is sent as 5;10.
  garbage += "\x1b[" + std::to_string(cursor.row + 1) + ";" + std::to_string(cursor.col + 1) + "H";
  garbled.Feed(garbage);
  clean.Feed(repaint);
  garbled.Feed(repaint);
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      if (!SameCell(clean.At(row, column), garbled.At(row, column))) return false;
    }
  }
  return true;
}

int NonBlankCells(const TerminalSession& session) {
  int cells = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const char32_t c = session.CellAt(column, row).character;
      cells += c != U' ' && c != 0;
    }
  }
  return cells;
}

// Reads the kernel's per-process totals, in kB. If the file cannot be opened the loop does not run
// and the default MemoryUse is returned.
MemoryUse MemoryOf(pid_t pid) {
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  MemoryUse use;
  std::string name;
  double kilobytes = 0;
  std::string unit;
  std::string line;
  while (std::getline(rollup, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    name = line.substr(0, colon);
    try {
      // stod stops at the unit after the number; a line with no number there throws and is
      // skipped.
      kilobytes = std::stod(line.substr(colon + 1));
    } catch (...) {
      continue;
    }
    if (name == "Pss") use.pss = kilobytes;
    // Private pages come as two lines, so they are summed: 120 clean and 300 dirty add 420.
    if (name == "Private_Clean" || name == "Private_Dirty") use.uss += kilobytes;
  }
  return use;
}

}  // namespace formix::bench
