#include "shell/file_lookup.h"

#include "shell/run_state.h"

namespace formix {

// Placeholder: the current directory only.
bool FindFileOnPath(std::string_view name) { return WorkFile.OpenRead(name.substr(0, 30)); }

}  // namespace formix
