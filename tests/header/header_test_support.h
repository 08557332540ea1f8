// Small fixtures shared by the header stage's tests.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "shell/run_state.h"

namespace formix::testing {

// A fresh directory as the current one, with PATH pointing into it only, so
// that no SIG_BLKS.DAT of the machine is found. Everything is restored after.
class ScratchDirectory {
 public:
  ScratchDirectory() : previous_(std::filesystem::current_path()) {
    char pattern[] = "/tmp/formix-header-XXXXXX";
    directory_ = mkdtemp(pattern);
    std::filesystem::current_path(directory_);
    if (const char* path = std::getenv("PATH")) previousPath_ = path;
    setenv("PATH", directory_.c_str(), 1);
  }
  ~ScratchDirectory() {
    WorkFile.Close();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(directory_);
    if (previousPath_) {
      setenv("PATH", previousPath_->c_str(), 1);
    } else {
      unsetenv("PATH");
    }
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(directory_ / name, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path directory_;
  std::optional<std::string> previousPath_;
};

// "BODY LINE n" for lines 1 to `lines`, "mfr line n" for the MFR section.
inline void FillMessage(int lines, int mfrLines = 0) {
  for (int i = 1; i <= lines; ++i) TheRun.MessageText[i] = "BODY LINE " + std::to_string(i);
  TheRun.MessageLineCount = static_cast<std::int16_t>(lines);
  for (int i = 1; i <= mfrLines; ++i) TheRun.MfrText[i] = "mfr line " + std::to_string(i);
  TheRun.MfrLineCount = static_cast<std::int16_t>(mfrLines);
}

}  // namespace formix::testing
