// Runs a shell command with standard input from /dev/null, for the tests of
// what the programs do without a terminal.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace formix::e2e {

struct CommandResult {
  std::string out;     // standard output
  int exitCode = -1;   // -1 when the command did not exit normally
};

inline CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen((command + " </dev/null").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
  int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace formix::e2e
