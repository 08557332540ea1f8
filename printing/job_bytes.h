// The bytes a print run would send, made without the printer: what the
// preview of the sheets reads.
#pragma once

#include <string>

#include "base/run_state.h"

namespace formix {

// The printer set-up, the pages StartPage to StopPage (at most PageCount)
// and the MFR section when the run would print it, as the run's printer
// would receive them with a form inserted at every prompt.
std::string JobBytes(const RunState& run);

}  // namespace formix
