// Finding the files the program reads: the current directory first, then the
// directories of PATH, then the installed data directory.
#pragma once

#include <string_view>

namespace formix {

// Opens the file for reading on WorkFile and returns true, or returns false
// with nothing open. The caller keeps its name as given.
bool FindFileOnPath(std::string_view name);

}  // namespace formix
