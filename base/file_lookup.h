// Finding the files the program reads: the current directory first, then the
// directories of PATH, then the installed data directory.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace formix {

// Where the file was found, or why it was not.
struct FileLookup {
  std::string path;  // the candidate that names the file; the reader opens it
  platform::OpenFailure failure = platform::OpenFailure::NotFound;
  explicit operator bool() const { return failure == platform::OpenFailure::None; }
};

// The first candidate that can be opened for reading, or why the most
// telling one could not (a file that exists but cannot be used before one
// that is missing). Nothing is left open: the reader opens `path` on a
// channel of its own. The caller keeps its name as given.
FileLookup FindFileOnPath(std::string_view name);

// Looks `name` up and opens it for reading on `file`; a found file that can
// no longer be opened counts as not found.
FileLookup OpenOnPath(std::string_view name, platform::FileChannel& file);

// What follows the name of a file that was not opened: " not found",
// " is a directory", ": permission denied", ": not a regular file" or
// ": name too long".
std::string_view WhyNotOpened(const FileLookup& lookup);

// The directory an installed formix keeps its data files in, tried after
// PATH. Tests point it at a directory of their own.
const std::string& DataDirectory();
void SetDataDirectory(std::string_view directory);

}  // namespace formix
