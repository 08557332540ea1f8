// A new, empty directory under TMPDIR, for tests in process and end to end.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace formix::testing {

// A new, empty directory under TMPDIR (or /tmp when it is unset), named
// `prefix` and a unique ending.
inline std::filesystem::path MakeTemporaryDirectory(std::string_view prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    throw std::filesystem::filesystem_error("mkdtemp", pattern, std::error_code(errno, std::generic_category()));
  }
  return pattern;
}

}  // namespace formix::testing
