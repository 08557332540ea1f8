/*
 * Drives AskHeaderFields with keys queued on a scripted console before the call, then checks the
 * stored header fields, the screen rows, the beeps and the keys left over. The questions come in a
 * fixed order: defaults, classification, the two classification lines where they apply, action
 * precedence, info precedence, day time group. Each key string must answer them in that order. The
 * call returns true when the defaults are taken and false when the fields were asked one by one.
 * The last test fixes the date and checks SetHeaderDate by itself.
 */
#include "header/header_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"
#include "base/message_form.h"
#include "support/scripted_console.h"

namespace formix {
namespace {

using platform::Attribute;
using testing::ScriptedConsole;

const std::string NoDayTimeGroup = "       ";

TEST(HeaderFields, DefaultsAskNothingElse) {
  for (const char* answer : {"Y", "y", "\r"}) {
    SCOPED_TRACE(answer);
    ScriptedConsole console;
    MessageHeader header;
    MessageHeader& h = header;
    // These values differ from the defaults, so a field that the call left alone would fail below.
    h.Classification = "SECRET";
    h.ActionPrecedence = "ZZ";
    h.DayTimeGroup = "121530Z";
    console.Type(answer);
    EXPECT_TRUE(AskHeaderFields(header, {}));
    EXPECT_EQ(h.Classification.View(), "UNCLASSIFIED");
    EXPECT_EQ(h.ActionPrecedence.View(), "RR");
    EXPECT_EQ(h.InfoPrecedence.View(), "RR");
    EXPECT_EQ(h.DayTimeGroup.View(), NoDayTimeGroup);
    EXPECT_EQ(console.Beeps(), 0);
    EXPECT_EQ(console.TrimmedRow(2), "Use all header default settings? (Y/N/?/<esc>) \x1A Yes");
    EXPECT_EQ(console.Screen().At(1, 2).attribute, (Attribute{14, false, 0}));
    // At takes the column first. The question, its \x1A and the blank behind it fill columns 1 to
    // 49, so column 51 lies in "Yes", which has colours of its own.
    EXPECT_EQ(console.Screen().At(51, 2).attribute, (Attribute{7, false, 1}));
  }
}

TEST(HeaderFields, DefaultsQuestionRefusesOtherKeysAndAsksBeforeAborting) {
  ScriptedConsole console;
  MessageHeader header;
  // x and the cursor key are refused, Esc brings up the abort question and n declines it. N then
  // turns down the defaults, and the four Enters answer classification, both precedences and the
  // day time group.
  console.Type("x" + ScriptedConsole::Extended(72) + "\x1B" "n" "N" "\r\r\r\r");
  EXPECT_FALSE(AskHeaderFields(header, {}));
  EXPECT_EQ(console.Beeps(), 2);  // x, and the cursor key, taken whole; Esc beeps not
  EXPECT_EQ(console.KeysLeft(), 0u);
  EXPECT_NE(console.FindRow("Do you wish to abort and exit FORMIX? "), 0);
  EXPECT_EQ(console.Screen().At(1, console.FindRow("Do you wish")).attribute, (Attribute{14, false, 0}));

  console.Type("\x1By");
  // With y the abort question ends the program instead of returning, so the call runs inside
  // ExitCodeOf.
  EXPECT_EQ(testing::ExitCodeOf([&header] { AskHeaderFields(header, {}); }), 0);
  EXPECT_NE(console.FindRow("Aborting to DOS"), 0);
}

struct ClassificationCase {
  std::string key;
  const char* classification;
  bool asksClassifiedBy;
};

TEST(HeaderFields, EveryKeyGivesAClassification) {
  // Keys that name no classification, x and Esc here, count as UNCLASSIFIED without a beep, unlike
  // at the defaults and precedence questions.
  const ClassificationCase cases[] = {
      {"u", "UNCLASSIFIED", false},         {"U", "UNCLASSIFIED", false}, {"f", "FOR OFFICIAL USE ONLY", false},
      {"F", "FOR OFFICIAL USE ONLY", false}, {"c", "CONFIDENTIAL", true},  {"S", "SECRET", true},
      {"s", "SECRET", true},                {"t", "TOP SECRET", true},    {"T", "TOP SECRET", true},
      {"\r", "UNCLASSIFIED", false},        {"x", "UNCLASSIFIED", false}, {"\x1B", "UNCLASSIFIED", false},
  };
  for (const ClassificationCase& c : cases) {
    SCOPED_TRACE(c.classification + (" from " + c.key));
    ScriptedConsole console;
    MessageHeader header;
    MessageHeader& h = header;
    // Only a classified answer may overwrite this; the others must leave it standing.
    h.ClassifiedBy = "EARLIER PASS";
    console.Type("n" + c.key);
    if (c.asksClassifiedBy) console.Type("col j. smith, j2\rOadr\r");
    console.Type("\r\r\r");
    EXPECT_FALSE(AskHeaderFields(header, {}));
    EXPECT_EQ(h.Classification.View(), c.classification);
    EXPECT_EQ(h.ClassifiedBy.View(), c.asksClassifiedBy ? "COL J. SMITH, J2" : "EARLIER PASS");
    if (c.asksClassifiedBy) {
      EXPECT_EQ(h.DeclassifyOn.View(), "OADR");
    }
    EXPECT_EQ(console.FindRow("Enter \"CLASSIFIED BY\" \x1A ") != 0, c.asksClassifiedBy);
    EXPECT_EQ(console.FindRow("Enter \"DECLASSIFY ON\" \x1A ") != 0, c.asksClassifiedBy);
    EXPECT_EQ(console.Beeps(), 0);
    EXPECT_EQ(console.KeysLeft(), 0u);
    const int row = console.FindRow("Enter classification (U,F,C,S,T), <enter> for \"Unclass\" \x1A ");
    ASSERT_NE(row, 0);
    // The prompt is 58 characters long, so the answer starts at index 58.
    EXPECT_EQ(console.TrimmedRow(row).substr(58), c.classification);
  }
}

TEST(HeaderFields, TypedLinesKeepTheFieldsLength) {
  ScriptedConsole console;
  MessageHeader header;
  // 40 and 36 characters are typed for fields that hold 35; the excess is dropped and does not
  // spill into the next question.
  console.Type("ns" + std::string(40, 'b') + "\r" + std::string(36, 'd') + "\r\r\r\r");
  AskHeaderFields(header, {});
  EXPECT_EQ(header.ClassifiedBy.View(), std::string(35, 'B'));
  EXPECT_EQ(header.DeclassifyOn.View(), std::string(35, 'D'));
}

struct PrecedenceCase {
  const char* name;
  std::string keys;
  const char* precedence;
  int beeps;
};

TEST(HeaderFields, PrecedenceIsTheKeyTwiceOrRR) {
  const PrecedenceCase cases[] = {
      {"p", "p", "PP", 0},
      {"Z", "Z", "ZZ", 0},
      {"Enter", "\r", "RR", 0},
      {"a digit", "7", "77", 0},
      // A control byte would reach the printer in every page's header line.
      {"Esc is refused", "\x1Bo", "OO", 1},
      // Down's scan code is a "P": the key is refused whole, it answers nothing.
      {"a cursor key is refused whole", ScriptedConsole::Extended(80) + "z", "ZZ", 1},
  };
  for (const PrecedenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConsole console;
    MessageHeader header;
    // The i must arrive as the info precedence, which shows that a refused key left nothing behind
    // for the next question.
    console.Type("nu" + c.keys + "i\r");
    AskHeaderFields(header, {});
    EXPECT_EQ(header.ActionPrecedence.View(), c.precedence);
    EXPECT_EQ(header.InfoPrecedence.View(), "II");
    EXPECT_EQ(console.Beeps(), c.beeps);
    const int row = console.FindRow("Enter action addressees precedence, <enter> for \"R\" \x1A " + std::string(c.precedence));
    EXPECT_NE(row, 0) << console.Dump();
  }
}

TEST(HeaderFields, DayTimeGroupIsAlwaysSevenCharacters) {
  // Short input is padded with blanks and long input cut to seven; unlike the classification
  // lines, a small z stays small.
  const std::pair<const char*, const char*> cases[] = {
      {"121530Z", "121530Z"}, {"1215", "1215   "}, {"121530ZMAR", "121530Z"}, {"", "       "}, {"121530z", "121530z"}};
  for (const auto& [typed, stored] : cases) {
    SCOPED_TRACE(typed);
    ScriptedConsole console;
    MessageHeader header;
    console.Type(std::string("nu\r\r") + typed + "\r");
    AskHeaderFields(header, {});
    EXPECT_EQ(header.DayTimeGroup.View(), stored);
    // The screen keeps the line as typed, even the MAR that the field does not take.
    EXPECT_NE(console.FindRow(std::string("Optional: Enter Day Time Group, <enter> for blank \x1A ") + typed), 0);
  }
}

TEST(HeaderFields, DateIsMonthAndTwoDigitYear) {
  struct DateCase {
    platform::CalendarDate date;
    const char *month, *year;
  };
  // Year, month, day, and weekday counted from Sunday as 0. 2005 and 2000 show that the year keeps
  // its leading zero.
  const DateCase cases[] = {{{1991, 3, 5, 2}, "MAR", "91"},
                            {{2005, 12, 31, 6}, "DEC", "05"},
                            {{2026, 1, 1, 4}, "JAN", "26"},
                            {{2000, 7, 4, 2}, "JUL", "00"}};
  for (const DateCase& c : cases) {
    ScriptedConsole console;
    MessageHeader header;
    platform::UseFixedDate(&c.date);
    SetHeaderDate(header);
    // Ends the fixed date so that it does not carry over into later tests.
    platform::UseFixedDate(nullptr);
    EXPECT_EQ(header.DateMonth.View(), c.month);
    EXPECT_EQ(header.DateYear.View(), c.year);
  }
}

}  // namespace
}  // namespace formix
