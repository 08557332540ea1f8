// The figures of make bench: each program's value (with its spread where it
// is a time), the floor where there is one, and the goal it is held to.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bench/measure.h"

namespace formix::bench {

struct Goal {
  enum class Kind { None, BestPeer, Peer, Absolute };
  Kind kind = Kind::None;
  double factor = 1;  // formix at most factor times the reference (Absolute: the limit itself)
  std::string peer;   // Kind::Peer
  bool onP90 = false;  // held against the 90th percentile rather than the median
  std::string text;
};

struct Row {
  std::string figure;
  bool timed = false;  // a time: shown with its 10th and 90th percentile
  std::optional<Spread> formix;
  std::optional<Spread> floor;
  std::optional<Spread> runtimeFloor;  // the C++ floor
  std::map<std::string, Spread> peers;
  std::set<std::string> notComparable;  // peers left out of "best", with the reason in `note`
  Goal goal;
  std::string note;
};

// The best peer's value, or none.
std::optional<std::pair<std::string, Spread>> BestPeer(const Row& row);
// The value the goal holds formix to, or none without a goal or a value to
// hold it against.
std::optional<double> GoalLimit(const Row& row);
// "met", "not met", or "-" without a goal or a value to hold it against.
std::string Result(const Row& row);

// Runs the measurements in turn (a few minutes), saying on stderr what it
// does; `only` names some of them (start, memory, keys, screens, paste,
// commands, preview), empty for all.
std::vector<Row> MeasureAll(const std::set<std::string>& only = {});

}  // namespace formix::bench
