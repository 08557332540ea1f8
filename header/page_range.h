// The pages of the message to print.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/message_form.h"

namespace formix {

// Shows the page count and sets StartPage (1 to PageCount + 1) and StopPage
// (99 for the end, no range test). With defaults nothing is asked.
void AskPageRange(MessageHeader& header, bool useDefaults);

// A typed page number: leading blanks skipped, 0 for anything that is not a
// whole decimal number.
std::int16_t ParsePageNumber(std::string_view text);

}  // namespace formix
