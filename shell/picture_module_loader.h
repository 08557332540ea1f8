// Finds and loads the picture module the first time a picture is to be
// shown: beside the running program (the build tree), then in the module
// directory of the installation, never where the environment points.
#pragma once

#include <string>

#include "pictures/picture_module.h"

namespace formix {

// The picture module of this very build, or nullptr with `reason` set in a
// few words for the status line (none found, not loadable, of another
// build). Looked for once a run.
const pictures::PictureModule* PictureModuleOfThisBuild(std::string& reason);

}  // namespace formix
