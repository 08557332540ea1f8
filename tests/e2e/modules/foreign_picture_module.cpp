// A picture module of another build: its table names another identity and
// holds nothing else, which a program must never reach.
#include "pictures/picture_module.h"

namespace {
const formix::pictures::PictureModule Foreign{"formix 0.0 another build", nullptr, {}};
}

extern "C" __attribute__((visibility("default"))) const formix::pictures::PictureModule* formix_picture_module() {
  return &Foreign;
}
