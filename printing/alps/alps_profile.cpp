/*
 * Supplies the set-up and text-start bytes that LineFeedProfile sends to this printer.
 */
#include "printing/alps/alps_profile.h"

namespace formix {

// The literals are split because "\x1b2" would be read as one hex escape.
AlpsProfile::AlpsProfile()
    : LineFeedProfile({.setUp = "\x1b" "@" "\x1b" "2" "\x1b" "P" "\x1b" "x1" "\x1b" "k1",
                       .textStart = "\x1b" "j" "\x06",
                       .indent = "",
                       .afterMfrLine = ""}) {}

}  // namespace formix
