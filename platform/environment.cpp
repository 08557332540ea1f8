/*
 * Wraps getenv and isatty; an unset variable and one set to nothing both read as empty.
 */
#include "platform/environment.h"

#include <unistd.h>

#include <cstdlib>

namespace formix::platform {

std::string EnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

}  // namespace formix::platform
