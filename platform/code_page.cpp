/*
 * Translates between code page 437 bytes and Unicode through two glyph tables, with printable
 * ASCII passing straight through. DecodeUtf8Sequence takes one multi-byte character off the front
 * of a text; the UTF-8 check and the conversion to the code page both walk a text with it, and
 * deal with ASCII themselves because it reports length 0 there. AppendUtf8 goes the other way.
 * SystemNameToCp437 runs both directions to find out whether a name survives the trip.
 */
#include "platform/code_page.h"

#include <array>

namespace formix::platform {
namespace {

// The glyphs of the PC character set; 0x20 to 0x7E are ASCII.
constexpr std::array<char16_t, 32> LowGlyphs = {
    u' ',    u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC'};

constexpr char16_t House = u'\u2302';  // 0x7F

constexpr std::array<char16_t, 128> HighGlyphs = {
    // 0x80
    u'\u00C7', u'\u00FC', u'\u00E9', u'\u00E2', u'\u00E4', u'\u00E0', u'\u00E5', u'\u00E7',
    u'\u00EA', u'\u00EB', u'\u00E8', u'\u00EF', u'\u00EE', u'\u00EC', u'\u00C4', u'\u00C5',
    // 0x90
    u'\u00C9', u'\u00E6', u'\u00C6', u'\u00F4', u'\u00F6', u'\u00F2', u'\u00FB', u'\u00F9',
    u'\u00FF', u'\u00D6', u'\u00DC', u'\u00A2', u'\u00A3', u'\u00A5', u'\u20A7', u'\u0192',
    // 0xA0
    u'\u00E1', u'\u00ED', u'\u00F3', u'\u00FA', u'\u00F1', u'\u00D1', u'\u00AA', u'\u00BA',
    u'\u00BF', u'\u2310', u'\u00AC', u'\u00BD', u'\u00BC', u'\u00A1', u'\u00AB', u'\u00BB',
    // 0xB0
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u2561', u'\u2562', u'\u2556',
    u'\u2555', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u255C', u'\u255B', u'\u2510',
    // 0xC0
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u255E', u'\u255F',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u2567',
    // 0xD0
    u'\u2568', u'\u2564', u'\u2565', u'\u2559', u'\u2558', u'\u2552', u'\u2553', u'\u256B',
    u'\u256A', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u258C', u'\u2590', u'\u2580',
    // 0xE0
    u'\u03B1', u'\u00DF', u'\u0393', u'\u03C0', u'\u03A3', u'\u03C3', u'\u00B5', u'\u03C4',
    u'\u03A6', u'\u0398', u'\u03A9', u'\u03B4', u'\u221E', u'\u03C6', u'\u03B5', u'\u2229',
    // 0xF0
    u'\u2261', u'\u00B1', u'\u2265', u'\u2264', u'\u2320', u'\u2321', u'\u00F7', u'\u2248',
    u'\u00B0', u'\u2219', u'\u00B7', u'\u221A', u'\u207F', u'\u00B2', u'\u25A0', u'\u00A0'};

// Stand-ins for terminals without UTF-8: lines and corners drawn with - = | +,
// accented letters as their base letter.
constexpr char LowStandIns[] = " @@****.#o#mf!!*><|!PS_|^v><L-^v";
constexpr char HighStandIns[] =
    "CueaaaaceeeiiiAA"  // 0x80
    "EaAooouuyOUcLYPf"
    "aiounNao?--//!<>"
    "###|++++++|+++++"  // 0xB0 box drawing
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFOOd8fen"  // 0xE0
    "=+><||/~o..vn2# ";
static_assert(sizeof LowStandIns == 33 && sizeof HighStandIns == 129);

}  // namespace

Utf8Sequence DecodeUtf8Sequence(std::string_view text) {
  if (text.empty()) return {};
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  // C0 and C1 could only start overlong forms of ASCII, so they count as no lead byte.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (length == 0) return {};
  // Keeps the lead's payload bits: mask 0x1F, 0x0F or 0x07 for two, three or four bytes. For C3 A9
  // that leaves 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
  char32_t code = lead & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    // Reached only when the bytes so far all fit, as with E2 94 alone. The length stays 0, so a
    // caller that wants to wait for more bytes must look at cutShort.
    if (i == text.size()) return {.cutShort = true};
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return {};
    code = (code << 6) | (next & 0x3F);
  }
  // Indexed by length: a smaller code was written with more bytes than it needs, as E0 80 80 for
  // 0, and is refused like surrogates and codes above 0x10FFFF.
  constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < Smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {length, code};
}

// The value alone decides the number of bytes: U+2502 is below 0x10000 and becomes E2 94 82.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsUtf8BeyondAscii(std::string_view text) {
  bool beyondAscii = false;
  while (!text.empty()) {
    // ASCII has to be skipped here, since the decoder's length 0 would otherwise reject the whole
    // text.
    if (static_cast<unsigned char>(text[0]) < 0x80) {
      text.remove_prefix(1);
      continue;
    }
    const Utf8Sequence character = DecodeUtf8Sequence(text);
    // C1 control characters stand in no text; WordStar's "B" with its top
    // bit before a soft return or another top-bit byte looks like one.
    if (character.length == 0 || character.code < 0xA0) return false;
    beyondAscii = true;
    text.remove_prefix(character.length);
  }
  return beyondAscii;
}

std::string Cp437TextToUtf8(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b < 0x80) {
      // Control bytes are copied, not turned into their glyphs as Cp437ToUnicode would do.
      out += c;
    } else {
      AppendUtf8(out, Cp437ToUnicode(b));
    }
  }
  return out;
}

std::string Utf8TextToCp437(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const Utf8Sequence character = DecodeUtf8Sequence(text);
    if (character.length == 0) {
      // Covers both ASCII and a byte that starts no valid character; taking exactly one byte lets
      // the walk resume at the next.
      out += text[0];
      text.remove_prefix(1);
      continue;
    }
    const int b = UnicodeToCp437(character.code);
    out += b < 0 ? '?' : static_cast<char>(b);
    text.remove_prefix(character.length);
  }
  return out;
}

std::string SystemNameToCp437(std::string_view name) {
  std::string converted = Utf8TextToCp437(name);
  // The way back must give the same bytes. An "é" becomes 0x82 and returns intact; a euro sign
  // becomes "?" and differs, so the name is kept as given. U+263A also fails, because its byte
  // 0x01 is not turned back into a glyph.
  if (Cp437TextToUtf8(converted) != name) return std::string(name);
  return converted;
}

char32_t Cp437ToUnicode(std::uint8_t b) {
  if (b < 0x20) return LowGlyphs[b];
  if (b < 0x7F) return b;
  if (b == 0x7F) return House;
  return HighGlyphs[b - 0x80];
}

char Cp437ToAscii(std::uint8_t b) {
  if (b < 0x20) return LowStandIns[b];
  if (b < 0x7F) return static_cast<char>(b);
  if (b == 0x7F) return '^';
  return HighStandIns[b - 0x80];
}

int UnicodeToCp437(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
  // Starts at 1 because byte 0 shows as a blank, which has already been answered with 0x20.
  // Control codes such as U+000A are in neither table and give -1.
  for (int b = 1; b < 256; ++b) {
    if (b >= 0x20 && b < 0x7F) continue;
    if (Cp437ToUnicode(static_cast<std::uint8_t>(b)) == c) return b;
  }
  return -1;
}

}  // namespace formix::platform
