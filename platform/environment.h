// What the program was started with: its environment variables (PATH,
// FORMIX_LPT1), and where its standard output goes.
#pragma once

#include <string>

namespace formix::platform {

// The value, or the empty text when the variable is not set.
std::string EnvironmentVariable(const char* name);

// Whether standard output is a terminal, where a program's binary output
// would only garble the screen.
bool StandardOutputIsTerminal();

}  // namespace formix::platform
