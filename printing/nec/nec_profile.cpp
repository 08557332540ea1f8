/*
 * Supplies the set-up and text-start bytes that LineFeedProfile sends to this printer.
 */
#include "printing/nec/nec_profile.h"

namespace formix {

NecProfile::NecProfile()
    : LineFeedProfile({.setUp = "\x1b" "]L" "\x1b" "]W", .textStart = "\x1b" ";", .indent = "", .afterMfrLine = ""}) {}

}  // namespace formix
