// A CUPS scheduler of the test's own: cupsd with its configuration, spool,
// cache and logs in a temporary directory, reached only through a local
// socket there (CUPS_SERVER), so that the machine's printing set-up is
// neither used nor touched. It is stopped, and its directory removed, when
// the object goes, also when the test fails; should the test process die,
// the kernel ends the scheduler.
//
//   CupsScheduler cups;
//   if (!cups.Running()) ... cups.Problem() says why
//   cups.Run("lpadmin -p dd173 -E -v socket://127.0.0.1:9100");
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "e2e/command_run.h"

namespace formix::e2e {

class CupsScheduler {
 public:
  CupsScheduler();  // starts it and waits, a few seconds at most, until it answers
  ~CupsScheduler();
  CupsScheduler(const CupsScheduler&) = delete;
  CupsScheduler& operator=(const CupsScheduler&) = delete;

  bool Running() const { return pid_ > 0; }
  // Why it is not running, in cupsd's own words where it gave any.
  const std::string& Problem() const { return problem_; }
  // Whether it is not running because this machine lacks what it needs (CUPS
  // itself, or a temporary directory its jobs can reach), not by a fault.
  bool Unavailable() const { return unavailable_; }
  // The value of CUPS_SERVER that reaches it.
  std::string Server() const { return socket_.string(); }
  // A CUPS command (shell words) run against it with a time limit; its
  // standard output and standard error together.
  CommandResult Run(const std::string& command) const;
  // The end of its error log, to show with a failure.
  std::string LogTail() const;

 private:
  bool Prepare();
  void Stop();

  std::filesystem::path directory_, socket_;
  pid_t pid_ = -1;
  std::string problem_;
  bool unavailable_ = false;
};

}  // namespace formix::e2e
