#include "printing/qms/qms_profile.h"

namespace formix {

// The byte 12 after "A" belongs to the set-up sequence; it is no form feed.
QmsKissProfile::QmsKissProfile()
    : LineFeedProfile({.setUp = "\x1b" "A" "\x0c" "\x1b" "P" "\x1b" "[512;0;s",
                       .textStart = "\x1b" "j" "\x12",
                       .indent = "      ",
                       .afterMfrLine = "\x1b" "    "}) {}

}  // namespace formix
