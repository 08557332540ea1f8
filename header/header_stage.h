// The header stage between intake and printing.
#pragma once

#include <cstdint>

namespace formix {

// Signature block, header fields, page range, summary and print-ready menu.
// Returns when the operator starts printing; every other way out ends the program.
void EnterHeaderInfo(char textSource);

// Pages of 20 message lines, rounded up.
std::int16_t ComputePageCount();

}  // namespace formix
