// Printer captures made by hand for the tests: the set-up bytes of the four
// printers, and a PCL bitmap soft font whose every character is a solid
// block, so that its print is told apart from the OCR-A typeface at a glance.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "sheets/capture.h"

namespace formix::testing {

inline const std::string LaserJetSetUp =
    "\x1b" "E" "\x1b" "&l0O" "\x1b" "(0O" "\x1b" "(s0p10h12v0s0b0T" "\x1b" "&l6D" "\x1b" "&l0E";
inline const std::string QmsSetUp = "\x1b" "A\x0c" "\x1b" "P" "\x1b" "[512;0;s";
inline const std::string AlpsSetUp = "\x1b" "@" "\x1b" "2" "\x1b" "P" "\x1b" "x1" "\x1b" "k1";
inline const std::string NecSetUp = "\x1b" "]L" "\x1b" "]W";

// The capture of `bytes`; a failure when they are none.
inline sheets::Capture Read(const std::string& bytes) {
  sheets::ReadResult result = sheets::ReadCapture(bytes);
  EXPECT_TRUE(result.capture) << result.error;
  return result.capture ? *result.capture : sheets::Capture{};
}

// The block: 18 dots wide, 28 high, 3 dots right of the reference point,
// its top 30 dots above the baseline.
struct BlockGlyph {
  int left = 3, top = 30, width = 18, height = 28;
};

inline void PutBig16(std::string& out, int value) {
  out += static_cast<char>((value >> 8) & 0xFF);
  out += static_cast<char>(value & 0xFF);
}

// ESC )s64W and the 64-byte header of an upright bitmap font with the
// attributes the LaserJet page set-up asks for: symbol set 0O, fixed, 10 per
// inch, 12 point, upright, medium, typeface 0. `symbolSet` may differ.
inline std::string FontHeader(int symbolSet = 15) {
  std::string h;
  PutBig16(h, 64);
  h += '\0';           // bitmap
  h += '\0';           // 7-bit
  h += '\0';           // style MSB
  h += '\0';
  PutBig16(h, 37);     // baseline
  PutBig16(h, 30);     // cell width
  PutBig16(h, 50);     // cell height
  h += '\0';           // portrait
  h += '\0';           // fixed spacing
  PutBig16(h, symbolSet);
  PutBig16(h, 120);    // pitch in quarter dots
  PutBig16(h, 200);    // height in quarter dots
  h.resize(64, '\0');  // the rest: style LSB, weight, typeface 0 ...
  return "\x1b)s64W" + h;
}

// ESC *c<code>E, ESC (s<n>W and the character: a 16-byte descriptor and its raster.
inline std::string Character(int code, BlockGlyph g = {}) {
  std::string d;
  d += '\x04';  // format
  d += '\0';    // no continuation
  d += '\x0e';  // descriptor size
  d += '\x01';  // bitmap
  d += '\0';    // portrait
  d += '\0';
  PutBig16(d, g.left);
  PutBig16(d, g.top);
  PutBig16(d, g.width);
  PutBig16(d, g.height);
  PutBig16(d, 120);
  int rowBytes = (g.width + 7) / 8;
  for (int y = 0; y < g.height; ++y) {
    for (int b = 0; b < rowBytes; ++b) {
      int dots = std::min(8, g.width - 8 * b);
      d += static_cast<char>(0xFF << (8 - dots));
    }
  }
  return "\x1b*c" + std::to_string(code) + "E\x1b(s" + std::to_string(d.size()) + "W" + d;
}

// The font as main menu L sends it: reset, identifier, the file, permanent.
inline std::string FontFile(std::string_view codes = "") {
  std::string file = FontHeader();
  if (codes.empty()) {
    for (int c = 33; c <= 126; ++c) file += Character(c);
  } else {
    for (char c : codes) file += Character(static_cast<unsigned char>(c));
  }
  return file;
}
inline std::string Download(const std::string& file, int id = 1776) {
  return "\x1b" "E\x1b*c" + std::to_string(id) + "D" + file + "\x1b*c5F";
}

}  // namespace formix::testing
