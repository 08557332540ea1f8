// A picture's bytes in a terminal's picture protocol: sixel through
// libsixel, or kitty's graphics protocol compressed with zlib. Part of the
// picture module, which the programs load only when a picture is shown.
#pragma once

#include <string>

#include "platform/terminal_graphics.h"

namespace formix::platform {

// The picture as a sixel image (DCS ... ST), in up to 256 colours.
std::string SixelBytes(const Picture& picture);

// The picture in kitty's graphics protocol as image `id`, shown at the
// cursor without moving it: its pixels compressed and sent in chunks.
std::string KittyBytes(const Picture& picture, int id);

}  // namespace formix::platform
