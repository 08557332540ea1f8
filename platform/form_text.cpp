#include "platform/form_text.h"

#include <array>

namespace formix::platform {
namespace {

// Base letters of U+00C0 to U+017F; '*' marks a letter spelled with two
// characters (below), '#' a character that is no letter (× and ÷).
constexpr std::string_view LatinBaseLetters =
    "AAAAAA*CEEEEIIII" "DNOOOOO#OUUUUY**"  // U+00C0
    "aaaaaa*ceeeeiiii" "dnooooo#ouuuuy*y"  // U+00E0
    "AaAaAaCcCcCcCcDd" "DdEeEeEeEeEeGgGg"  // U+0100
    "GgGgHhHhIiIiIiIi" "Ii**JjKkkLlLlLlL"  // U+0120
    "lLlNnNnNn*NnOoOo" "Oo**RrRrRrSsSsSs"  // U+0140
    "SsTtTtTtUuUuUuUu" "UuUuWwYyYZzZzZzs"; // U+0160
static_assert(LatinBaseLetters.size() == 0x180 - 0xC0);

constexpr char32_t FirstLatinLetter = 0xC0;

struct Spelling {
  char32_t character;
  std::string_view text;
};

constexpr std::array<Spelling, 62> Spellings{{
    // Quotes, primes and guillemets.
    {0x2018, "'"}, {0x2019, "'"}, {0x201A, "'"}, {0x201B, "'"}, {0x2032, "'"}, {0x2039, "'"}, {0x203A, "'"},
    {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""}, {0x201F, "\""}, {0x2033, "\""}, {0x00AB, "\""},
    {0x00BB, "\""},
    // Hyphens, dashes and the minus sign; the ellipsis.
    {0x2010, "-"}, {0x2011, "-"}, {0x2012, "-"}, {0x2013, "-"}, {0x2014, "-"}, {0x2015, "-"}, {0x2212, "-"},
    {0x2026, "..."},
    // Spaces.
    {0x00A0, " "}, {0x1680, " "}, {0x2000, " "}, {0x2001, " "}, {0x2002, " "}, {0x2003, " "}, {0x2004, " "},
    {0x2005, " "}, {0x2006, " "}, {0x2007, " "}, {0x2008, " "}, {0x2009, " "}, {0x200A, " "}, {0x202F, " "},
    {0x205F, " "}, {0x3000, " "},
    // Marks that show nothing.
    {0x00AD, ""}, {0x200B, ""}, {0x200C, ""}, {0x200D, ""}, {0x2060, ""}, {0xFEFF, ""},
    // Letters spelled with two characters.
    {0x00C6, "AE"}, {0x00E6, "ae"}, {0x00DE, "TH"}, {0x00FE, "th"}, {0x00DF, "ss"}, {0x1E9E, "SS"},
    {0x0132, "IJ"}, {0x0133, "ij"}, {0x0149, "'n"}, {0x0152, "OE"}, {0x0153, "oe"},
    // Ligatures.
    {0xFB00, "ff"}, {0xFB01, "fi"}, {0xFB02, "fl"}, {0xFB03, "ffi"}, {0xFB04, "ffl"}, {0xFB05, "st"},
    {0xFB06, "st"},
}};

constexpr std::string_view Ascii =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

}  // namespace

std::optional<std::string_view> FormTextOf(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return Ascii.substr(c - 0x20, 1);
  for (const Spelling& spelling : Spellings) {
    if (spelling.character == c) return spelling.text;
  }
  // Combining accents follow the letter they sit on, which stays.
  if (c >= 0x300 && c <= 0x36F) return std::string_view{};
  if (c >= FirstLatinLetter && c < FirstLatinLetter + LatinBaseLetters.size()) {
    const std::size_t at = c - FirstLatinLetter;
    if (LatinBaseLetters[at] != '#') return LatinBaseLetters.substr(at, 1);
  }
  return std::nullopt;
}

}  // namespace formix::platform
