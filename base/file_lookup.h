// Finding the files the program reads: the current directory first, then the
// directories of PATH, then the installed data directory.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace formix {

// The directory an installed formix keeps its data files in, the last place
// a name is looked for. RunProgram takes the one the build was configured
// with and hands it on to every stage that reads a file; empty, nothing is
// looked for there (a test keeps the machine's installed files out so).
struct DataDirectory {
  std::string path;
};

// The data directory the build was configured with.
DataDirectory InstalledDataDirectory();

// Where the file was found, or why it was not.
struct FileLookup {
  std::string path;  // the candidate that names the file; the reader opens it
  platform::OpenFailure failure = platform::OpenFailure::NotFound;
  explicit operator bool() const { return failure == platform::OpenFailure::None; }
};

// The first candidate that can be opened for reading (the name as given,
// then in each directory of PATH, then in `data`), or why the most telling
// one could not (a file that exists but cannot be used before one that is
// missing). Nothing is left open: the reader opens `path` on a channel of
// its own. The caller keeps its name as given.
FileLookup FindFileOnPath(std::string_view name, const DataDirectory& data);

// Looks `name` up and leaves the file found open for reading on `file`;
// whatever `file` held before is closed.
FileLookup OpenOnPath(std::string_view name, const DataDirectory& data, platform::FileChannel& file);

// What follows the name of a file that was not opened: " not found",
// " is a directory", ": permission denied", ": not a regular file" or
// ": name too long".
std::string_view WhyNotOpened(const FileLookup& lookup);

}  // namespace formix
