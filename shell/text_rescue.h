// When the program ends by a signal or a failure, the text that exists only
// in memory goes to a rescue file: FORMIX.SAV in the directory the program
// was started in, or FORMIX1.SAV to FORMIX9.SAV when that name is taken,
// else the same names in $HOME. No rescue file is ever written over. An
// empty start directory stands for the current one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace formix {

// Writes `text` to the first free rescue file. Returns the path written, or
// empty when no place took it.
std::string WriteRescueFile(const std::string& startDirectory, std::string_view text);

// Every path a rescue file may take, in the order they are tried.
std::vector<std::string> RescueFileCandidates(const std::string& startDirectory);

// Rescue files of earlier runs that are still there, as the operator would
// name them: bare names in the start directory, full paths in $HOME.
std::vector<std::string> RescueFilesLeft(const std::string& startDirectory);

}  // namespace formix
