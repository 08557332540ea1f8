// Runs the benchmarks, then sets each figure of the terminal benchmarks
// beside nano's and its goal.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>

#include "bench/terminal_benchmarks.h"

namespace {

using formix::bench::Measured;

struct Goal {
  const std::string& figure;
  const char* text;
  std::function<bool(double formix, double nano)> met;
  bool needsNano = true;
};

void PrintGoals() {
  const Goal goals[] = {
      {formix::bench::StartFigure, "at most 0.5 of nano", [](double f, double n) { return f <= 0.5 * n; }},
      {formix::bench::MemoryFigure, "at most 0.5 of nano", [](double f, double n) { return f <= 0.5 * n; }},
      {formix::bench::TypedFigure, "no more than nano", [](double f, double n) { return f <= n; }},
      {formix::bench::CursorFigure, "no more than nano", [](double f, double n) { return f <= n; }},
      {formix::bench::PageFigure, "no more than nano", [](double f, double n) { return f <= n; }},
      {formix::bench::RedrawFigure, "no more than nano", [](double f, double n) { return f <= n; }},
      {formix::bench::RefusedFigure, "under 50 ms", [](double f, double) { return f < 50; }, false},
  };
  const auto& results = formix::bench::TerminalResults();
  if (results.empty()) return;
  std::printf("\n%-40s %10s %10s %7s  %-20s %s\n", "Figure", "formix", "nano", "ratio", "goal", "");
  for (const Goal& goal : goals) {
    auto found = results.find(goal.figure);
    if (found == results.end() || !found->second.formix) continue;
    const Measured& m = found->second;
    const double f = *m.formix;
    if (goal.needsNano && !m.nano) continue;
    const double n = m.nano.value_or(0);
    char nano[16] = "-", ratio[16] = "-";
    if (m.nano) {
      std::snprintf(nano, sizeof nano, "%.1f", n);
      std::snprintf(ratio, sizeof ratio, "%.2f", n > 0 ? f / n : 0);
    }
    std::printf("%-40s %10.1f %10s %7s  %-20s %s\n", goal.figure.c_str(), f, nano, ratio, goal.text,
                goal.met(f, n) ? "met" : "NOT MET");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintGoals();
  return 0;
}
