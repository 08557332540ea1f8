// The figures of the pseudo-terminal benchmarks, formix beside nano.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace formix::bench {

inline const std::string StartFigure = "start to the first screen (ms)";
inline const std::string MemoryFigure = "memory with the first screen up (MB)";
inline const std::string TypedFigure = "terminal bytes per typed character";
inline const std::string CursorFigure = "terminal bytes per cursor move";
inline const std::string PageFigure = "terminal bytes per PgDn, 400-line text";
inline const std::string RedrawFigure = "terminal bytes per full redraw";
inline const std::string RefusedFigure = "10 refused keys at line 500 (ms)";

struct Measured {
  std::optional<double> formix;
  std::optional<double> nano;
};

// What the benchmarks that have run measured, by figure.
const std::map<std::string, Measured>& TerminalResults();

}  // namespace formix::bench
