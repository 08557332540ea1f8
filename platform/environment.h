// The program's environment variables (PATH, FORMIX_LPT1).
#pragma once

#include <string>

namespace formix::platform {

// The value, or the empty text when the variable is not set.
std::string EnvironmentVariable(const char* name);

}  // namespace formix::platform
