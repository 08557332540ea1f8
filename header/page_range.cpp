/*
 * Asks for the first and the last page to print and turns the typed characters into numbers. The
 * start page is asked again until it fits the message, while the stop page is taken as parsed.
 */
#include "header/page_range.h"

#include "base/console_io.h"
#include "base/message_form.h"

namespace formix {
namespace {

constexpr std::int16_t FirstPage = 1;
constexpr std::int16_t ToTheEnd = 99;

// Page numbers have at most two digits: only two typed characters count.
std::int16_t AskPage(std::string_view prompt, std::int16_t whenEmpty, std::string_view emptyWord) {
  WritePrompt(prompt);
  UseColor(InputColor);
  const Text<2> typed(ReadTypedLine());
  std::int16_t page = whenEmpty;
  if (typed.Empty()) {
    Write(emptyWord);
  } else {
    page = ParsePageNumber(typed);
  }
  SetBackground(0);
  ClearToEndOfLine();
  EndLine();
  return page;
}

}  // namespace

// "7" gives 7, "-5" gives -5, and "1x" or a sign by itself gives 0.
std::int16_t ParsePageNumber(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  // The index moves past either sign, but only '-' is remembered.
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  if (i == text.size()) return 0;
  int value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9' || value > 9999) return 0;
    value = value * 10 + (text[i] - '0');
  }
  return static_cast<std::int16_t>(negative ? -value : value);
}

void AskPageRange(MessageHeader& header, bool useDefaults) {
  EndLine();
  for (;;) {
    UseColor(NormalColor);
    Write("Number of pages in message ");
    Write(PromptArrow);
    Write(' ');
    Write(RightAligned(header.PageCount, 3));
    EndLine();
    // Page count + 1 prints no message page but still lets the MFR section print.
    header.StartPage = useDefaults ? FirstPage : AskPage("Start at what page, <enter> for beginning ", FirstPage, "Beginning");
    // A message of 3 pages accepts 1 to 4. Text that is no number was parsed as 0 and is refused
    // here. With defaults the start is 1, which passes at once, so the loop cannot repeat without
    // a question.
    if (header.StartPage >= FirstPage && header.StartPage <= header.PageCount + 1) break;
    Beep();
    UseColor(WarningColor);
    Write("Cannot start printing at that page number!");
    EndLine();
  }
  EndLine();
  header.StopPage = useDefaults ? ToTheEnd : AskPage("Stop after what page, <enter> for end ", ToTheEnd, "End");
  EndLine();
}

}  // namespace formix
