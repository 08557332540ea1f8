// Finds and loads the picture module the first time a picture is to be
// shown: beside the running program (the build tree), then in the module
// directory of the installation, never where the environment points.
#pragma once

#include <optional>
#include <string>

#include "pictures/picture_module.h"
#include "platform/loaded_module.h"

namespace formix {

// The picture module of this very build, looked for once and kept loaded
// while its owner lives: the pictures' code lives there.
class PictureModuleOfThisBuild {
 public:
  // The module, or nullptr with `reason` set in a few words for the status
  // line (none found, not loadable, of another build).
  const pictures::PictureModule* Get(std::string& reason);

 private:
  struct Found {
    const pictures::PictureModule* module = nullptr;
    std::string reason;
  };
  Found Find();
  Found Try(const std::string& path);

  std::optional<Found> found_;
  platform::LoadedModule kept_;
};

}  // namespace formix
