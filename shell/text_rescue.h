// When the program ends by a signal or a failure, the text that exists only
// in memory goes to a rescue file: FORMIX.SAV in the directory the program
// was started in, or FORMIX1.SAV to FORMIX9.SAV when that name is taken,
// else the same names in $HOME. No rescue file is ever written over.
#pragma once

#include <string>
#include <vector>

namespace formix {

// Notes the directory the program is started in; call before anything else.
void NoteStartDirectory();

// Writes the text that exists only in memory (if any) to the first free
// rescue file. Returns the path written, or empty when there was nothing to
// rescue or no place took it (`failed` tells which).
std::string RescueUnsavedText(bool& failed);

// Rescue files of earlier runs that are still there, as the operator would
// name them: bare names in the start directory, full paths in $HOME.
std::vector<std::string> RescueFilesLeft();

}  // namespace formix
