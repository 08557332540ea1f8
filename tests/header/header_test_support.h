// Small fixtures shared by the header stage's tests.
#pragma once

#include <string>

#include "base/run_state.h"
#include "support/temporary_directory.h"

namespace formix::testing {

// A fresh directory as the current one, with PATH and the data directory
// pointing into it only, so that no SIG_BLKS.DAT of the machine is found.
// Everything is restored after.
class ScratchDirectory {
 public:
  ScratchDirectory() : path_("PATH", directory_.Path().string()), data_(directory_.Path()) {}

  void Put(const std::string& name, const std::string& bytes) const { directory_.Put(name, bytes); }

 private:
  TemporaryDirectory directory_;
  ScopedEnvironment path_;
  ScopedDataDirectory data_;
};

// "BODY LINE n" for lines 1 to `lines`, "mfr line n" for the MFR section.
inline void FillMessage(int lines, int mfrLines = 0) {
  for (int i = 1; i <= lines; ++i) TheRun.MessageText[i] = "BODY LINE " + std::to_string(i);
  TheRun.MessageLineCount = static_cast<std::int16_t>(lines);
  for (int i = 1; i <= mfrLines; ++i) TheRun.MfrText[i] = "mfr line " + std::to_string(i);
  TheRun.MfrLineCount = static_cast<std::int16_t>(mfrLines);
}

}  // namespace formix::testing
