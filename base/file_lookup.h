// Finding the files the program reads: the current directory first, then the
// directories of PATH, then the installed data directory.
#pragma once

#include <string>
#include <string_view>

namespace formix {

// Opens the file for reading on WorkFile and
// returns true, or returns false with nothing open. The caller keeps its name
// as given; where the file was found is not reported.
bool FindFileOnPath(std::string_view name);

// The directory an installed formix keeps its data files in, tried after
// PATH. Tests point it at a directory of their own.
const std::string& DataDirectory();
void SetDataDirectory(std::string_view directory);

}  // namespace formix
