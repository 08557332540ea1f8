/*
 * Checks how a line count becomes a page count, how typed text becomes a page number, and how the
 * answers to two questions end up in StartPage and StopPage. Where questions are asked, PageCount
 * is set first, because it is printed above them and bounds the start page. Keys are queued before
 * the call, and the console is then read for rows, colours and beeps.
 */
#include "header/page_range.h"

#include <gtest/gtest.h>

#include <string>

#include "header/header_stage.h"
#include "header/header_test_support.h"
#include "base/message_form.h"
#include "support/scripted_console.h"

namespace formix {
namespace {

TEST(PageRange, PagesAreTwentyLinesRoundedUp) {
  // 381 is 19 full pages and one line, so it needs a 20th page, while 400 fills 20 exactly; no
  // lines give no page.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {20, 1}, {21, 2}, {45, 3}, {381, 20}, {400, 20}};
  for (const auto& [lines, pages] : cases) {
    testing::ScriptedConsole console;
    testing::Stage stage;
    testing::FillMessage(stage.message, lines);
    EXPECT_EQ(PageCountOf(stage.message), pages) << lines;
  }
}

TEST(PageRange, TypedPageNumbers) {
  // A leading blank or sign is accepted, a trailing blank is not. Text that is no number gives 0,
  // which the start question refuses just as it refuses a typed 0.
  const std::pair<const char*, int> cases[] = {{"7", 7}, {" 5", 5}, {"12", 12}, {"+3", 3}, {"-1", -1}, {"x", 0},
                                               {"1x", 0}, {"5 ", 0}, {" ", 0},  {"-", 0}};
  for (const auto& [text, page] : cases) EXPECT_EQ(ParsePageNumber(text), page) << '"' << text << '"';
}

// 45 lines: three pages. Start pages 1 to 4 are taken, 4 printing no page but
// leaving room for the MFR section.
TEST(PageRange, StartPageFromOneToOnePastTheLastPage) {
  for (int start = 1; start <= 4; ++start) {
    testing::ScriptedConsole console;
    testing::Stage stage;
    testing::FillMessage(stage.message, 45);
    stage.header.PageCount = PageCountOf(stage.message);
    // The second Enter answers the stop question with nothing, which stores 99.
    console.Type(std::to_string(start) + "\r\r");
    AskPageRange(stage.header, false);
    EXPECT_EQ(stage.header.StartPage, start);
    EXPECT_EQ(stage.header.StopPage, 99);
    EXPECT_EQ(console.Beeps(), 0);
    EXPECT_EQ(console.TrimmedRow(2), "Number of pages in message \x1A   3");
  }
}

TEST(PageRange, RefusedStartPageAsksAgain) {
  for (const char* typed : {"5", "0", "x", "-1"}) {
    SCOPED_TRACE(typed);
    testing::ScriptedConsole console;
    testing::Stage stage;
    testing::FillMessage(stage.message, 45);
    stage.header.PageCount = 3;
    // The refused text uses up one answer; 2 then goes to the repeated start question and 3 to the
    // stop question.
    console.Type(std::string(typed) + "\r2\r3\r");
    AskPageRange(stage.header, false);
    EXPECT_EQ(stage.header.StartPage, 2);
    EXPECT_EQ(stage.header.StopPage, 3);
    EXPECT_EQ(console.Beeps(), 1);
    EXPECT_EQ(console.TrimmedRow(5), "Cannot start printing at that page number!") << console.Dump();
    EXPECT_EQ(console.Screen().At(1, 5).attribute, (platform::Attribute{13, false, 0}));
    EXPECT_EQ(console.TrimmedRow(6), "Number of pages in message \x1A   3");
  }
}

TEST(PageRange, OnlyTwoCharactersCountAndTheStopPageHasNoRangeTest) {
  // A stop page of x is stored as 0 without a second question, where the start page would be
  // refused.
  const std::pair<const char*, int> stops[] = {{"123", 12}, {"x", 0}, {"1", 1}, {"", 99}};
  for (const auto& [typed, stop] : stops) {
    SCOPED_TRACE(typed);
    testing::ScriptedConsole console;
    testing::Stage stage;
    testing::FillMessage(stage.message, 400);
    stage.header.PageCount = 20;
    console.Type(std::string("123\r") + typed + "\r");
    AskPageRange(stage.header, false);
    EXPECT_EQ(stage.header.StartPage, 12);
    EXPECT_EQ(stage.header.StopPage, stop);
  }
}

TEST(PageRange, EmptyAnswersAndDefaults) {
  testing::ScriptedConsole console;
  testing::Stage stage;
  // The message stays empty: the count shown comes from this field and not from the lines.
  stage.header.PageCount = 2;
  console.Type("\r\r");
  AskPageRange(stage.header, false);
  EXPECT_EQ(console.TrimmedRow(3), "Start at what page, <enter> for beginning \x1A");
  EXPECT_EQ(console.TrimmedRow(4), "Beginning");
  EXPECT_EQ(console.TrimmedRow(7), "End");
  EXPECT_EQ(stage.header.StartPage, 1);
  EXPECT_EQ(stage.header.StopPage, 99);

  testing::ScriptedConsole quiet;
  testing::Stage quietStage;
  quietStage.header.PageCount = 2;
  AskPageRange(quietStage.header, true);  // no keys: any question would run out of them
  EXPECT_EQ(quietStage.header.StartPage, 1);
  EXPECT_EQ(quietStage.header.StopPage, 99);
  EXPECT_EQ(quiet.TrimmedRow(2), "Number of pages in message \x1A   2");
  EXPECT_EQ(quiet.FindRow("Start at"), 0);
}

}  // namespace
}  // namespace formix
