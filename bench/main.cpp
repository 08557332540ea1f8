// make bench: Google Benchmark over the program's own work, then the
// figures of the programs in pseudo-terminals, printed as a table and, with
// --markdown FILE, written as the README's table.
//   formix_benchmarks [--markdown FILE] [--no-core] [--only GROUP]... [--benchmark_... options]
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "bench/figures.h"
#include "bench/report.h"

int main(int argc, char** argv) {
  std::string markdown;
  bool core = true;
  std::set<std::string> only;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--markdown") == 0 && i + 1 < argc) {
      markdown = argv[++i];
    } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
      only.insert(argv[++i]);
    } else if (std::strcmp(argv[i], "--no-core") == 0) {
      core = false;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  if (core) benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const auto rows = formix::bench::MeasureAll(only);
  const std::string machine = formix::bench::MachineLine();
  std::cout << "\n" << machine << "\n\n" << formix::bench::TextTable(rows);
  if (!markdown.empty()) {
    std::ofstream file(markdown);
    file << formix::bench::MarkdownTable(rows, machine);
    if (!file) {
      std::cerr << "make bench: cannot write " << markdown << "\n";
      return 1;
    }
  }
  return 0;
}
