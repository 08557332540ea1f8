// What the fuzz targets share: a working directory of their own for the
// files they write, and a check that stops at a broken invariant so that
// libFuzzer keeps the input that broke it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "base/file_lookup.h"
#include "support/temporary_directory.h"

#define FUZZ_CHECK(condition)                                                           \
  do {                                                                                  \
    if (!(condition)) {                                                                 \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                     \
    }                                                                                   \
  } while (false)

namespace formix::fuzz {

// On the first call, enters a fresh directory under TMPDIR (removed at exit).
// The targets hand the code they drive no data directory, so that no file
// of an installed formix takes part.
inline void EnterScratchDirectory() {
  static const std::filesystem::path scratch = [] {
    std::filesystem::path path = testing::MakeTemporaryDirectory("formix-fuzz");
    std::filesystem::current_path(path);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(scratch, ignored);
    });
    return path;
  }();
}

// The input as the file `name` of the scratch directory.
inline void PutFile(const char* name, std::string_view bytes) {
  EnterScratchDirectory();
  std::ofstream(name, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace formix::fuzz
