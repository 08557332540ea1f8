/*
 * Checks the notice for a terminal too small for the screen: first how words are wrapped to a
 * width, then that the finished bytes fit terminals of several sizes.
 */
#include "platform/size_notice.h"

#include <gtest/gtest.h>

namespace formix::platform {
namespace {

TEST(SizeNotice, WordsWrapAtBlanksAndLongWordsAreCutAcrossLines) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  // "one two" is exactly 7 wide and stays whole at width 7, but splits at 6. Width 0 gives no
  // lines.
  for (const Case& c : {Case{"one two three", 7, {"one two", "three"}}, Case{"one two three", 6, {"one", "two", "three"}},
                        Case{"abcdefghij kl", 5, {"abcde", "fghij", "kl"}}, Case{"  a   b  ", 3, {"a b"}},
                        Case{"word", 1, {"w", "o", "r", "d"}}, Case{"", 10, {}}, Case{"x", 0, {}}}) {
    SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.width));
    EXPECT_EQ(WrapWords(c.text, c.width), c.lines);
  }
}

// However small the terminal, no line reaches its last column and the
// notice keeps to its rows.
TEST(SizeNotice, FitsEveryTerminal) {
  for (int columns : {1, 2, 12, 40, 79, 200}) {
    for (int rows : {1, 3, 24}) {
      SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
      std::string bytes = SizeNotice(columns, rows, true);
      constexpr std::string_view Clear = "\x1b[0m\x1b[H\x1b[2J";
      ASSERT_TRUE(bytes.starts_with(Clear));
      bytes.erase(0, Clear.size());
      int lines = 0;
      // The text after the last line break counts as a line too; there find gives npos and min
      // turns it into the end of the bytes.
      for (std::size_t start = 0; start <= bytes.size(); ++lines) {
        std::size_t end = std::min(bytes.find("\r\n", start), bytes.size());
        // One column still allows one character, as columns - 1 would leave none.
        EXPECT_LE(end - start, static_cast<std::size_t>(std::max(1, columns - 1)));
        start = end + 2;
      }
      EXPECT_LE(lines, rows);
    }
  }
}

}  // namespace
}  // namespace formix::platform
