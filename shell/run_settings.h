// What a run reads once, at its start, and keeps to its end.
#pragma once

#include <string>

#include "base/file_lookup.h"

namespace formix {

struct RunSettings {
  // The directory the program was started in: rescue files go there first.
  // Empty: the current directory when a rescue file is written.
  std::string startDirectory;
  // Where the files the run reads are looked for after PATH.
  DataDirectory data;
};

// The settings of a program that starts now: the current directory and the
// data directory of the build.
RunSettings SettingsAtStart();

}  // namespace formix
