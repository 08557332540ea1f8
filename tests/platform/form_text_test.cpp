#include "platform/form_text.h"

#include <gtest/gtest.h>

#include <string>

namespace formix::platform {
namespace {

// Whatever the mapping says, the form receives printable ASCII only.
TEST(FormText, EverySpellingIsPrintableAscii) {
  int spelled = 0;
  for (char32_t c = 0; c < 0x30000; ++c) {
    const auto text = FormTextOf(c);
    if (!text) continue;
    ++spelled;
    for (char a : *text) {
      const bool printable = a >= 0x20 && a < 0x7F;
      const bool tableMark = (a == '*' || a == '#') && c != static_cast<char32_t>(a);
      ASSERT_TRUE(printable && !tableMark)
          << "U+" << std::hex << static_cast<unsigned>(c) << " gives byte " << static_cast<int>(a);
    }
  }
  EXPECT_GT(spelled, 95 + 200);  // ASCII and the Latin letters at least
}

TEST(FormText, ControlsAndUnknownCharactersHaveNoSpelling) {
  for (char32_t c : {U'\0', U'\t', U'\n', U'\x7f', U'\x85', U'\u00d7', U'\u2022', U'\u4e2d', U'\U0001F600'}) {
    EXPECT_FALSE(FormTextOf(c).has_value()) << "U+" << std::hex << static_cast<unsigned>(c);
  }
}

}  // namespace
}  // namespace formix::platform
