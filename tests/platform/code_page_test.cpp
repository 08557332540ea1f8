#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace formix::platform {
namespace {

TEST(CodePage437, GlyphsOfTheScreenCharacters) {
  const struct {
    std::uint8_t byte;
    char32_t glyph;
    char standIn;
  } cases[] = {
      {0, U' ', ' '},        {'A', U'A', 'A'},       {24, U'\u2191', '^'},   {25, U'\u2193', 'v'},
      {26, U'\u2192', '>'},  {27, U'\u2190', '<'},   {179, U'\u2502', '|'},  {186, U'\u2551', '|'},
      {187, U'\u2557', '+'}, {191, U'\u2510', '+'},  {196, U'\u2500', '-'},  {197, U'\u253C', '+'},
      {201, U'\u2554', '+'}, {205, U'\u2550', '='},  {218, U'\u250C', '+'},  {219, U'\u2588', '#'},
      {127, U'\u2302', '^'}, {130, U'\u00E9', 'e'},  {225, U'\u00DF', 'B'},  {255, U'\u00A0', ' '},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph);
    EXPECT_EQ(Cp437ToAscii(c.byte), c.standIn);
  }
}

TEST(CodePage437, EveryByteRoundTripsAndStandsInAsPrintableAscii) {
  // Starts at 1 because byte 0 shows as a space, as byte 32 does, and a space can lead back to
  // only one of them.
  for (int b = 1; b < 256; ++b) {
    auto byte = static_cast<std::uint8_t>(b);
    // Compared as an int, so that -1 for a character without a byte stays distinct from byte 255.
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(byte)), b) << b;
    char standIn = Cp437ToAscii(byte);
    EXPECT_TRUE(standIn >= 0x20 && standIn < 0x7F) << b;
  }
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), -1);
  EXPECT_EQ(UnicodeToCp437(U'\u00E4'), 0x84);
}

// A name from the command line shows as typed where code page 437 has its
// letters, and otherwise stays the bytes that name the file.
TEST(CodePage437, SystemNamesCrossWhenNothingIsLost) {
  // A name converts whole or not at all: one euro sign keeps all its bytes as they were. The
  // literal is split after \x9a because the b that follows would otherwise be read as another hex
  // digit.
  const struct {
    const char* name;
    std::string system, program;
  } cases[] = {
      {"ascii", "/tmp/Orders 1.msg", "/tmp/Orders 1.msg"},
      {"letters of the code page", "/home/j\u00fcrgen/\u00dcbung.txt", "/home/j\x81rgen/\x9a" "bung.txt"},
      {"a letter the code page lacks", "euro\u20ac.txt", "euro\u20ac.txt"},
      {"no UTF-8", "latin\xe8.txt", "latin\xe8.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SystemNameToCp437(c.system), c.program);
  }
}

}  // namespace
}  // namespace formix::platform
