// Finding the files the program reads: the current directory first, then the
// directories of PATH, then the installed data directory.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace formix {

// True when the file is open; otherwise why not.
struct FileLookup {
  platform::OpenFailure failure = platform::OpenFailure::NotFound;
  explicit operator bool() const { return failure == platform::OpenFailure::None; }
};

// Opens the file for reading on WorkFile, or leaves nothing open and says why
// the most telling candidate failed (a file that exists but cannot be used
// before one that is missing). The caller keeps its name as given; where the
// file was found is not reported.
FileLookup FindFileOnPath(std::string_view name);

// What follows the name of a file that was not opened: " not found",
// " is a directory", ": permission denied", ": not a regular file" or
// ": name too long".
std::string_view WhyNotOpened(const FileLookup& lookup);

// The directory an installed formix keeps its data files in, tried after
// PATH. Tests point it at a directory of their own.
const std::string& DataDirectory();
void SetDataDirectory(std::string_view directory);

}  // namespace formix
