#include "platform/code_page.h"

namespace formix::platform {

// Placeholders: ASCII only.
char32_t Cp437ToUnicode(std::uint8_t b) { return b >= 32 && b < 127 ? b : U' '; }
char Cp437ToAscii(std::uint8_t b) { return b >= 32 && b < 127 ? static_cast<char>(b) : ' '; }
int UnicodeToCp437(char32_t c) { return c < 128 ? static_cast<int>(c) : -1; }

}  // namespace formix::platform
