// formix and nano side by side in 80 x 25 pseudo-terminals: the time to the
// first screen, the memory with it up, and the terminal bytes of typing,
// cursor moves, page moves and full redraws; then refused keys at line 500.
#include "bench/terminal_benchmarks.h"

#include <benchmark/benchmark.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/sample_message.h"
#include "e2e/terminal_session.h"

namespace formix::bench {
namespace {

using e2e::SessionOptions;
using e2e::TerminalSession;
using e2e::Timeout;
using Clock = std::chrono::steady_clock;
namespace key = e2e::key;

constexpr const char* Nano = "/usr/bin/nano";
constexpr const char* Formix = "formix-laserjet";

std::map<std::string, Measured>& Results() {
  static std::map<std::string, Measured> results;
  return results;
}

void Record(const std::string& figure, bool ofNano, double value) {
  Measured& measured = Results()[figure];
  (ofNano ? measured.nano : measured.formix) = value;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Both programs see the same 400-line text, nano without any settings file.
SessionOptions WithText(bool nano) {
  SessionOptions options;
  const std::string text = AsFile(ParagraphLines(400));
  if (nano) {
    options.arguments = {"-I", "TEXT.TXT"};
    options.files = {{"TEXT.TXT", text}};
  } else {
    options.files = {{"AUTOLOAD.MSG", text}};
  }
  options.environment = {{"HOME", "/nonexistent"}};
  return options;
}

SessionOptions Empty(bool nano) {
  SessionOptions options;
  if (nano) options.arguments = {"-I"};
  options.environment = {{"HOME", "/nonexistent"}};
  return options;
}

// The row of formix's main menu prompt, found once, so that the wait for the
// first screen reads one row of each program's screen, as it does for nano.
int PromptRow() {
  static const int row = [] {
    TerminalSession session(Formix, Empty(false));
    if (!session.WaitForText("Waiting ")) return 0;
    for (int r = 1; r <= 25; ++r) {
      if (session.RowText(r).find("Waiting ") != std::string::npos) return r;
    }
    return 0;
  }();
  return row;
}

bool FirstScreenUp(TerminalSession& session, bool nano) {
  if (nano) return session.WaitForTextOnRow(25, "Exit");
  return PromptRow() > 0 && session.WaitForTextOnRow(PromptRow(), "Waiting ");
}

// Reads until the program has written nothing for a while.
void WaitForQuiet(TerminalSession& session) {
  std::size_t seen = session.Output().size();
  for (;;) {
    session.Settle(Timeout{40});
    if (session.Output().size() == seen) return;
    seen = session.Output().size();
  }
}

// The bytes that `keys` makes the program write, once its answer has ended.
std::size_t BytesOf(TerminalSession& session, std::string_view keys) {
  const std::size_t before = session.Output().size();
  session.Send(keys);
  session.WaitUntil([&] { return session.Output().size() > before; }, Timeout{2000});
  WaitForQuiet(session);
  return session.Output().size() - before;
}

// formix's editor (from the main menu) or nano, with the text or without.
bool OpenEditor(TerminalSession& session, bool nano) {
  if (nano) {
    if (!session.WaitForTextOnRow(25, "Exit")) return false;
  } else {
    if (!session.WaitForText("Waiting ")) return false;
    session.Send("e");
    if (!session.WaitUntil([&] {
          return session.RowText(1).find("Mini Editor") != std::string::npos ||
                 session.RowText(25).find("Strike any key") != std::string::npos ||
                 session.ScreenText().find("Strike any key") != std::string::npos;
        }))
      return false;
    if (session.ScreenText().find("Strike any key") != std::string::npos) session.Send(" ");
    if (!session.WaitForText("Mini Editor")) return false;
  }
  WaitForQuiet(session);
  return true;
}

// What `measure` reads of formix, then of nano, each started on an empty
// text with its first screen up, once an iteration: the two take turns, so
// that a machine busy with other work slows both alike. False when one did
// not come up. With `timed`, formix's value in milliseconds is the iteration time.
template <typename Measure>
bool BesideNano(benchmark::State& state, std::vector<double> (&values)[2], bool timed, Measure measure) {
  for (auto _ : state) {
    for (const bool nano : {false, true}) {
      TerminalSession session(nano ? Nano : Formix, Empty(nano));
      if (!FirstScreenUp(session, nano)) {
        state.SkipWithError("the first screen did not come up");
        return false;
      }
      values[nano].push_back(measure(session));
    }
    if (timed) state.SetIterationTime(values[0].back() / 1000);
  }
  return true;
}

void RecordMedians(benchmark::State& state, const std::string& figure, const std::string& unit,
                   const std::vector<double> (&values)[2]) {
  Record(figure, false, Median(values[0]));
  Record(figure, true, Median(values[1]));
  state.counters["formix " + unit] = Median(values[0]);
  state.counters["nano " + unit] = Median(values[1]);
}

void StartTime(benchmark::State& state) {
  if (PromptRow() == 0) {
    state.SkipWithError("formix's main menu did not come up");
    return;
  }
  std::vector<double> times[2];
  if (!BesideNano(state, times, true,
                  [](TerminalSession& session) { return MillisecondsSince(session.StartedAt()); }))
    return;
  RecordMedians(state, StartFigure, "ms", times);
}
BENCHMARK(StartTime)->Name("Terminal/start to the first screen")->UseManualTime()->Iterations(60);

long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

void Memory(benchmark::State& state) {
  std::vector<double> sizes[2];
  if (!BesideNano(state, sizes, false, [](TerminalSession& session) {
        WaitForQuiet(session);
        return static_cast<double>(ResidentKilobytes(session.Pid())) / 1024;
      }))
    return;
  RecordMedians(state, MemoryFigure, "MB", sizes);
}
BENCHMARK(Memory)->Name("Terminal/memory with the first screen up")->Iterations(5);

// The terminal bytes of each step that `steps` takes in the editor, formix's
// or nano's: `steps` returns the bytes and the number of steps.
template <typename Steps>
void BytesPerStep(benchmark::State& state, const std::string& figure, bool withText, Steps steps) {
  const bool nano = state.range(0) == 1;
  double perStep = 0;
  for (auto _ : state) {
    TerminalSession session(nano ? Nano : Formix, withText ? WithText(nano) : Empty(nano));
    if (!OpenEditor(session, nano)) {
      state.SkipWithError("the editor did not come up");
      return;
    }
    const auto [bytes, count] = steps(session, nano);
    perStep = static_cast<double>(bytes) / count;
  }
  Record(figure, nano, perStep);
  state.counters["bytes each"] = perStep;
}

// Each key of `keys` sent on its own, `times` times over.
std::pair<std::size_t, int> EachKey(TerminalSession& session, const std::vector<std::string>& keys, int times = 1) {
  std::size_t bytes = 0;
  int count = 0;
  for (const std::string& keyBytes : keys) {
    for (int i = 0; i < times; ++i, ++count) bytes += BytesOf(session, keyBytes);
  }
  return {bytes, count};
}

void TypedCharacters(benchmark::State& state) {
  BytesPerStep(state, TypedFigure, false, [](TerminalSession& session, bool) {
    std::vector<std::string> keys;
    for (char c : std::string_view("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG AND RUNS ON")) keys.emplace_back(1, c);
    return EachKey(session, keys);
  });
}
BENCHMARK(TypedCharacters)->Name("Terminal/bytes per typed character")->ArgName("nano")->Arg(0)->Arg(1)->Iterations(1);

void CursorMoves(benchmark::State& state) {
  BytesPerStep(state, CursorFigure, true, [](TerminalSession& session, bool) {
    const auto [right, rights] = EachKey(session, {std::string(key::Right)}, 20);
    const auto [down, downs] = EachKey(session, {std::string(key::Down)}, 15);
    return std::pair<std::size_t, int>{right + down, rights + downs};
  });
}
BENCHMARK(CursorMoves)->Name("Terminal/bytes per cursor move")->ArgName("nano")->Arg(0)->Arg(1)->Iterations(1);

void PageDowns(benchmark::State& state) {
  BytesPerStep(state, PageFigure, true,
               [](TerminalSession& session, bool) { return EachKey(session, {std::string(key::PageDown)}, 10); });
}
BENCHMARK(PageDowns)->Name("Terminal/bytes per PgDn, 400-line text")->ArgName("nano")->Arg(0)->Arg(1)->Iterations(1);

// nano's Ctrl-L; formix paints the whole screen anew after a resize signal.
void FullRedraws(benchmark::State& state) {
  BytesPerStep(state, RedrawFigure, true, [](TerminalSession& session, bool nano) {
    if (nano) return EachKey(session, {std::string(key::Ctrl('L'))}, 5);
    std::size_t bytes = 0;
    constexpr int Redraws = 5;
    for (int i = 0; i < Redraws; ++i) {
      const std::size_t before = session.Output().size();
      session.SendSignal(SIGWINCH);
      session.WaitUntil([&] { return session.Output().size() > before; }, Timeout{2000});
      WaitForQuiet(session);
      bytes += session.Output().size() - before;
    }
    return std::pair<std::size_t, int>{bytes, Redraws};
  });
}
BENCHMARK(FullRedraws)->Name("Terminal/bytes per full redraw")->ArgName("nano")->Arg(0)->Arg(1)->Iterations(1);

// Ten keys the editor refuses (Ctrl-B), typed at once on line 500, then a
// cursor move: the time until the move shows.
void RefusedKeys(benchmark::State& state) {
  TerminalSession session(Formix, WithText(false));
  if (!OpenEditor(session, false)) {
    state.SkipWithError("the editor did not come up");
    return;
  }
  for (int i = 0; i < 25 && session.RowText(1).find("Current Line:500") == std::string::npos; ++i) {
    BytesOf(session, key::PageDown);
  }
  if (session.RowText(1).find("Current Line:500") == std::string::npos) {
    state.SkipWithError("line 500 not reached");
    return;
  }
  std::vector<double> times;
  std::size_t bells = 0;
  bool right = true;
  for (auto _ : state) {
    const int column = session.Cursor().column;
    const int expected = right ? column + 1 : column - 1;
    const std::size_t before = session.Output().size();
    const auto start = Clock::now();
    session.Send(std::string(10, '\x02') + std::string(right ? key::Right : key::Left));
    if (!session.WaitUntil([&] { return session.Cursor().column == expected; }, Timeout{5000})) {
      state.SkipWithError("the cursor did not move");
      break;
    }
    const double ms = MillisecondsSince(start);
    times.push_back(ms);
    state.SetIterationTime(ms / 1000);
    right = !right;
    WaitForQuiet(session);
    session.Settle(Timeout{250});  // the last tone has ended
    const std::string_view burst = std::string_view(session.Output()).substr(before);
    bells += static_cast<std::size_t>(std::count(burst.begin(), burst.end(), '\a'));
  }
  Record(RefusedFigure, false, Median(times));
  // A burst of refused keys rings once.
  state.counters["bells each burst"] = static_cast<double>(bells) / static_cast<double>(std::max<std::size_t>(times.size(), 1));
}
BENCHMARK(RefusedKeys)->Name("Terminal/10 refused keys at line 500")->UseManualTime()->Iterations(6);

}  // namespace

const std::map<std::string, Measured>& TerminalResults() { return Results(); }

}  // namespace formix::bench
