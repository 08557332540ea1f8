/*
 * Checks the pager that shows the body twenty lines at a time and then the MFR lines on a screen
 * of their own. The helper builds the message, derives its page count and runs the pager on
 * scripted keys. A test stops on a chosen screen by queuing too few keys, so the exit code tells a
 * pager still waiting from one that returned.
 */
#include "header/review_pager.h"

#include <gtest/gtest.h>

#include <string>

#include "header/header_stage.h"
#include "header/header_test_support.h"
#include "base/message_form.h"
#include "support/scripted_console.h"

namespace formix {
namespace {

using testing::ScriptedConsole;

constexpr const char* PagePrompt = "Strike <esc> to return, any other key to continue ...";

// The pager with `keys`; the screen is left as it was when the keys ran out
// (-2) or when the pager returned (-1).
int Review(ScriptedConsole& console, int lines, int mfrLines, const std::string& keys) {
  PrintJob job;
  testing::FillMessage(job.message, lines, mfrLines);
  // Body lines alone make pages: 20 of them with 60 MFR lines are one page.
  job.header.PageCount = PageCountOf(job.message);
  console.Type(keys);
  return testing::ExitCodeOf([&job] { ReviewMessage(job); });
}

TEST(ReviewPager, ShowsTwentyLinesAPage) {
  struct PageCase {
    int keys;  // pages already passed
    const char* title;
    int firstLine, lastLine;
  };
  for (const PageCase& c : {PageCase{0, "Page  1 of 3", 1, 20}, PageCase{1, "Page  2 of 3", 21, 40},
                            PageCase{2, "Page  3 of 3", 41, 45}}) {
    SCOPED_TRACE(c.title);
    ScriptedConsole console;
    EXPECT_EQ(Review(console, 45, 2, std::string(static_cast<std::size_t>(c.keys), ' ')), -2);
    EXPECT_EQ(console.TrimmedRow(1), c.title);
    EXPECT_EQ(console.Screen().At(1, 1).attribute, (platform::Attribute{10, false, 0}));
    EXPECT_EQ(console.TrimmedRow(2), "");
    const int shown = c.lastLine - c.firstLine + 1;
    for (int i = 0; i < shown; ++i) EXPECT_EQ(console.TrimmedRow(3 + i), "BODY LINE " + std::to_string(c.firstLine + i));
    EXPECT_EQ(console.Screen().At(1, 3).attribute, (platform::Attribute{3, false, 0}));
    EXPECT_EQ(console.TrimmedRow(3 + shown), "");
    EXPECT_EQ(console.TrimmedRow(4 + shown), PagePrompt);
    EXPECT_EQ(console.Screen().At(1, 4 + shown).attribute, (platform::Attribute{14, false, 0}));
  }
}

TEST(ReviewPager, MfrScreenFollowsTheLastPage) {
  ScriptedConsole console;
  // The last key, a function key, ends the review and is taken whole.
  EXPECT_EQ(Review(console, 45, 2, "abc" + ScriptedConsole::Extended(61)), -1);
  EXPECT_EQ(console.TrimmedRow(1), "MFR:");
  EXPECT_EQ(console.TrimmedRow(3), "mfr line 1");
  EXPECT_EQ(console.TrimmedRow(4), "mfr line 2");
  EXPECT_EQ(console.TrimmedRow(6), "Strike any key to continue ...");
  EXPECT_EQ(console.KeysLeft(), 0u);
}

TEST(ReviewPager, EscReturnsAtOnceAndWithoutMfrNoMoreScreens) {
  ScriptedConsole withMfr;
  EXPECT_EQ(Review(withMfr, 45, 5, "\x1B"), -1);
  EXPECT_EQ(withMfr.TrimmedRow(1), "Page  1 of 3");

  ScriptedConsole withoutMfr;
  EXPECT_EQ(Review(withoutMfr, 45, 0, "   "), -1);
  EXPECT_EQ(withoutMfr.TrimmedRow(1), "Page  3 of 3");
}

TEST(ReviewPager, MfrOnlyAndLongMfrScrolls) {
  ScriptedConsole mfrOnly;
  // Without body lines there is no page to pass, and the single key answers the MFR screen.
  EXPECT_EQ(Review(mfrOnly, 0, 3, " "), -1);
  EXPECT_EQ(mfrOnly.TrimmedRow(1), "MFR:");
  EXPECT_EQ(mfrOnly.TrimmedRow(5), "mfr line 3");

  ScriptedConsole scrolled;
  // Two heading rows, 60 lines, a blank and the prompt need 64 rows; 39 scroll off, so line n ends
  // up in row n - 37.
  EXPECT_EQ(Review(scrolled, 20, 60, " "), -2);
  EXPECT_EQ(scrolled.TrimmedRow(25), "Strike any key to continue ...");
  EXPECT_EQ(scrolled.TrimmedRow(24), "");
  EXPECT_EQ(scrolled.TrimmedRow(23), "mfr line 60");
  EXPECT_EQ(scrolled.TrimmedRow(1), "mfr line 38");
}

TEST(ReviewPager, LongMfrLinesWrapAndStrayControlBytesStayGlyphs) {
  ScriptedConsole console;
  PrintJob job;
  // The 103 characters break after column 80 into 80 and 23. The carriage return would move the
  // cursor and the bell would sound if they were acted on.
  job.message.mfr = {MfrLine(std::string(100, 'm') + "END"), MfrLine("bell\a cr\r tab\t")};
  console.Type(" ");
  ReviewMessage(job);
  EXPECT_EQ(console.TrimmedRow(3), std::string(80, 'm'));
  EXPECT_EQ(console.TrimmedRow(4), std::string(20, 'm') + "END");
  EXPECT_EQ(console.TrimmedRow(5), "bell\a cr\r tab\t");
  EXPECT_EQ(console.Beeps(), 0);
}

}  // namespace
}  // namespace formix
