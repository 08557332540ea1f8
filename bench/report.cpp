/*
 * Turns the benchmark rows into two tables with the same cells, one aligned with blanks and one in
 * Markdown, and describes the machine they were measured on. Cells builds the whole grid as
 * strings, heading first, and both table functions only lay it out, so a new column is added
 * there. Notes follow the table, since they are too long for a cell. MachineLine asks the system
 * and the package database when it is called, and its result is passed to MarkdownTable as plain
 * text.
 */
#include "bench/report.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

namespace formix::bench {
namespace {

// Returns at most 255 bytes of the first line, without trailing newlines or blanks. A command that
// prints nothing, or a pipe that does not open, gives an empty string.
std::string FirstLineOf(const char* command) {
  std::string line;
  if (FILE* pipe = popen(command, "r")) {
    char buffer[256];
    if (std::fgets(buffer, sizeof buffer, pipe)) line = buffer;
    pclose(pipe);
  }
  while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
  return line;
}

std::string CpuModel() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    // The + 2 steps over the colon and the blank after it.
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  }
  return "an unknown processor";
}

// Keeps about three significant digits: 123.4 gives "123", 12.34 gives "12.3" and 1.234 gives
// "1.23". The range is chosen before rounding, so 99.96 still comes out as "100.0".
std::string Number(double value) {
  char text[32];
  if (value >= 100) {
    std::snprintf(text, sizeof text, "%.0f", value);
  } else if (value >= 10) {
    std::snprintf(text, sizeof text, "%.1f", value);
  } else {
    std::snprintf(text, sizeof text, "%.2f", value);
  }
  return text;
}

std::string Shown(const Row& row, const std::optional<Spread>& value) {
  if (!value) return "-";
  // A spread needs a timed row and at least two readings; otherwise the median stands alone.
  if (!row.timed || value->count < 2) return Number(value->median);
  return Number(value->median) + " (" + Number(value->p10) + "-" + Number(value->p90) + ")";
}

// The names over all rows, each once, in order of first appearance. A peer measured in just one
// row still gets its column.
std::vector<std::string> PeerNames(const std::vector<Row>& rows) {
  std::vector<std::string> names;
  for (const Row& row : rows) {
    for (const auto& [name, value] : row.peers) {
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  }
  return names;
}

std::vector<std::vector<std::string>> Cells(const std::vector<Row>& rows) {
  const std::vector<std::string> peers = PeerNames(rows);
  std::vector<std::vector<std::string>> cells;
  // This order must match the one in which each row's cells are pushed below. The heading also
  // means the grid is never empty, even without rows.
  std::vector<std::string> heading{"figure", "formix", "floor", "C++ floor"};
  heading.insert(heading.end(), peers.begin(), peers.end());
  heading.insert(heading.end(), {"best peer", "goal", "result"});
  cells.push_back(heading);
  for (const Row& row : rows) {
    std::vector<std::string> line{row.figure, Shown(row, row.formix), Shown(row, row.floor), Shown(row, row.runtimeFloor)};
    for (const std::string& peer : peers) {
      const auto found = row.peers.find(peer);
      std::string shown = found == row.peers.end() ? "-" : Shown(row, found->second);
      // The star goes on after the value, so a "-" can carry it too.
      if (row.notComparable.count(peer)) shown += " *";
      line.push_back(shown);
    }
    const auto best = BestPeer(row);
    line.push_back(best ? best->first : "-");
    line.push_back(row.goal.text.empty() ? "-" : row.goal.text);
    line.push_back(Result(row));
    cells.push_back(line);
  }
  return cells;
}

// A goal that even the C++ floor misses cannot be met by a program built
// this way on this machine.
std::string BelowTheRuntimeFloor(const Row& row) {
  const std::optional<double> limit = GoalLimit(row);
  // A floor equal to the goal gives no note; only a higher one does.
  if (!limit || !row.runtimeFloor || row.runtimeFloor->median <= *limit) return "";
  return "the goal, " + Number(*limit) + ", is below the C++ floor's " + Number(row.runtimeFloor->median) +
         ": linking the C++ runtime alone costs more";
}

std::string Notes(const std::vector<Row>& rows, const std::string& bullet) {
  std::string notes;
  for (const Row& row : rows) {
    std::string note = row.note;
    // The row's own note comes first, joined to the floor's by "; ". A row with neither adds no
    // line.
    if (const std::string floor = BelowTheRuntimeFloor(row); !floor.empty()) note += (note.empty() ? "" : "; ") + floor;
    if (!note.empty()) notes += bullet + row.figure + ": " + note + "\n";
  }
  return notes;
}

}  // namespace

std::string MachineLine() {
  utsname system{};
  uname(&system);
  const std::time_t now = std::time(nullptr);
  char date[64];
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
  // The zeros are what is printed if the load cannot be read.
  double load[3] = {0, 0, 0};
  getloadavg(load, 3);
  char loadText[32];
  std::snprintf(loadText, sizeof loadText, "%.2f", load[0]);
  // The format puts all the packages on one line, which is why reading the first line is enough.
  // FirstLineOf trims the last blank, and the comma left behind is cut off below.
  const std::string versions =
      FirstLineOf("dpkg-query -W -f '${Package} ${Version}, ' nano joe vim-tiny 2>/dev/null");
  return CpuModel() + ", " + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " cores, Debian " +
         FirstLineOf("cat /etc/debian_version") + ", Linux " + system.release + "; " + date +
         ", load average " + loadText + " at the end; peers: " + versions.substr(0, versions.size() - 1);
}

std::string TextTable(const std::vector<Row>& rows) {
  const auto cells = Cells(rows);
  std::vector<std::size_t> widths(cells.front().size(), 0);
  for (const auto& line : cells) {
    // Widths count bytes, so columns line up as long as the cells are ASCII.
    for (std::size_t i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], line[i].size());
  }
  std::ostringstream text;
  for (const auto& line : cells) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      text << line[i] << std::string(widths[i] - line[i].size() + 2, ' ');
    }
    text << "\n";
  }
  return text.str() + "\n" + Notes(rows, "  ");
}

std::string MarkdownTable(const std::vector<Row>& rows, const std::string& machine) {
  const auto cells = Cells(rows);
  std::ostringstream text;
  text << "One run of `make bench` on " << machine << ".\n\n";
  for (std::size_t n = 0; n < cells.size(); ++n) {
    text << "|";
    for (const std::string& cell : cells[n]) text << " " << cell << " |";
    text << "\n";
    // Markdown wants the rule right after the heading; its colons align every column but the first
    // to the right.
    if (n == 0) {
      text << "|";
      for (std::size_t i = 0; i < cells[n].size(); ++i) text << (i == 0 ? "---|" : "---:|");
      text << "\n";
    }
  }
  text << "\n" << Notes(rows, "- ");
  return text.str();
}

}  // namespace formix::bench
