/*
 * Builds the run's settings; an unreadable current directory becomes empty.
 */
#include "shell/run_settings.h"

#include "platform/file_system.h"

namespace formix {

RunSettings SettingsAtStart() { return {platform::CurrentDirectory().value_or(""), InstalledDataDirectory()}; }

}  // namespace formix
