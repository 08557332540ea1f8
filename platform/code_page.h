// Code page 437, the PC character set, against Unicode.
#pragma once

#include <cstdint>

namespace formix::platform {

// The Unicode character that code page 437 byte `b` shows (0 shows as a blank).
char32_t Cp437ToUnicode(std::uint8_t b);
// A plain ASCII stand-in for terminals without UTF-8 ("+" for corners, "-" "|" for lines...).
char Cp437ToAscii(std::uint8_t b);
// The code page 437 byte for a Unicode character, or -1 when there is none.
int UnicodeToCp437(char32_t c);

}  // namespace formix::platform
