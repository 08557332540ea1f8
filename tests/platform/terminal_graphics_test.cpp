/*
 * Checks both sides of finding out and using a terminal's graphics. GraphicsQuery asks,
 * TakeGraphicsAnswers picks the replies out of typed input and notes them in GraphicsAnswers, and
 * KittyBytes and SixelBytes turn a Picture into bytes to send. Replies and keys arrive in one
 * stream, so the keys must survive the picking unchanged.
 */
#include "platform/picture_encoding.h"
#include "platform/terminal_graphics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace formix::platform {
namespace {

struct AnswerCase {
  const char* name;
  std::string input;
  std::string keysLeft;
  bool complete, sixel, kitty;
  int cellWidth, cellHeight;
};

TEST(GraphicsAnswers, AreTakenOutOfTheKeysAndNoted) {
  // The cell size reply gives height before width: 6;20;10 is a cell 10 wide and 20 high.
  const AnswerCase cases[] = {
      {"xterm -ti vt340: sixel among the attributes", "\x1b[?63;1;2;4;6;9;15;22c", "", true, true, false, 0, 0},
      {"a VT220 without sixel; 4 only as part of 14 or 42", "\x1b[?62;14;42c", "", true, false, false, 0, 0},
      {"kitty: its query OK, the cell size, then the attributes",
       "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;c", "", true, false, true, 10, 20},
      {"a kitty error is no kitty", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?1;2c", "", true, false, false, 0, 0},
      {"keys typed before and after the answers stay, in order", "ab\x1b[A\x1b[?1;2;4cc\r", "ab\x1b[Ac\r", true, true,
       false, 0, 0},
      {"an answer not yet whole waits, and so do the keys after none", "x\x1b[?62;4", "x\x1b[?62;4", false, false,
       false, 0, 0},
      {"a cursor key is no answer", "\x1b[6~\x1b[1;5C", "\x1b[6~\x1b[1;5C", false, false, false, 0, 0},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string input = c.input;
    GraphicsAnswers answers;
    // The input is changed in place: what remains in it is the keys, or a reply whose end has not
    // come yet.
    TakeGraphicsAnswers(input, answers);
    EXPECT_EQ(input, c.keysLeft);
    EXPECT_EQ(answers.complete, c.complete);
    EXPECT_EQ(answers.sixel, c.sixel);
    EXPECT_EQ(answers.kitty, c.kitty);
    EXPECT_EQ(answers.cellWidth, c.cellWidth);
    EXPECT_EQ(answers.cellHeight, c.cellHeight);
  }
}

TEST(GraphicsQuery, EndsWithTheDeviceAttributesThatEveryTerminalAnswers) {
  const std::string query = GraphicsQuery();
  EXPECT_TRUE(query.starts_with("\x1b_G")) << query;
  EXPECT_NE(query.find("a=q"), std::string::npos);
  // The reply to this last request is what sets complete, so a terminal that ignores the graphics
  // query still brings the wait to an end.
  EXPECT_TRUE(query.ends_with("\x1b[c")) << query;
}

TEST(PictureBytes, KittyChunksAreAtMost4096AndOnlyTheLastEnds) {
  Picture picture{300, 200, {}};
  // Noise, so that the compressed data takes several chunks.
  std::uint32_t noise = 1;
  for (int i = 0; i < 300 * 200 * 3; ++i) {
    // The unsigned product wraps at 32 bits, so the same 180000 bytes come out on each run.
    noise = noise * 1664525u + 1013904223u;
    picture.rgb.push_back(static_cast<std::uint8_t>(noise >> 24));
  }
  const std::string bytes = KittyBytes(picture, 5);
  ASSERT_TRUE(bytes.starts_with("\x1b_Ga=T,f=24,o=z,q=2,C=1,s=300,v=200,i=5,m=1;")) << bytes.substr(0, 60);
  std::size_t chunks = 0, ends = 0;
  for (std::size_t at = bytes.find("\x1b_G"); at != std::string::npos; at = bytes.find("\x1b_G", at + 1)) {
    const std::size_t semicolon = bytes.find(';', at);
    const std::size_t end = bytes.find("\x1b\\", at);
    // The limit is on the data between the semicolon and the closing ESC \, not on the header.
    EXPECT_LE(end - semicolon - 1, 4096u);
    ++chunks;
    ends += bytes.substr(at, semicolon - at).find("m=0") != std::string::npos;
  }
  EXPECT_GT(chunks, 2u);
  EXPECT_EQ(ends, 1u);
  EXPECT_TRUE(bytes.ends_with("\x1b\\"));
  EXPECT_NE(bytes.rfind("m=0;"), std::string::npos);
  EXPECT_GT(bytes.rfind("m=0;"), bytes.rfind("m=1;"));
}

TEST(PictureBytes, APictureWhosePixelsDoNotMatchItsSizeGivesNothing) {
  // 10 x 10 pixels of three bytes need 300 bytes, and 10 are given.
  const Picture wrong{10, 10, std::vector<std::uint8_t>(10)};
  EXPECT_EQ(SixelBytes(wrong), "");
  EXPECT_EQ(KittyBytes(wrong, 1), "");
  const Picture white{4, 6, std::vector<std::uint8_t>(4 * 6 * 3, 255)};
  EXPECT_TRUE(SixelBytes(white).starts_with("\x1bP"));
}

}  // namespace
}  // namespace formix::platform
