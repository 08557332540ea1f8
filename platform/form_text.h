// What an OCR-A message form can carry of a Unicode character. The form takes
// plain ASCII; text from Linux editors, mail clients and keyboards brings
// typographic quotes and dashes, other spaces, letters with diacritics and
// ligatures, each of which has an ASCII spelling that reads the same.
#pragma once

#include <optional>
#include <string_view>

namespace formix::platform {

// The ASCII spelling of `c`: itself for printable ASCII; "'" or '"' for
// typographic quotes, "-" for dashes, "..." for the ellipsis, a blank for
// every Unicode space, the base letter of a letter with a diacritic ("e" for
// "é"), "ss" for "ß", "ae" "oe" "o" for "æ" "œ" "ø", "fi" for the ligature;
// an empty text for invisible marks (a byte order mark, a soft hyphen, a
// combining accent after its letter). Nothing for any other character and
// for control characters.
std::optional<std::string_view> FormTextOf(char32_t c);

}  // namespace formix::platform
