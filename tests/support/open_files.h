// How many files the test process holds open, to show that a reader closed
// the file it opened.
#pragma once

#include <filesystem>

namespace formix::testing {

inline int OpenFileCount() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// The files opened since it was made and not closed again.
class OpenFiles {
 public:
  int Added() const { return OpenFileCount() - atStart_; }

 private:
  int atStart_ = OpenFileCount();
};

}  // namespace formix::testing
