/*
 * Asks for the header fields one after another and writes each answer straight into the
 * MessageHeader it is given. The answer to the defaults question steers the rest: with defaults,
 * fixed values go in and no further question is put; otherwise the classification decides whether
 * the two lines about classifying are asked. Answers of one key are echoed in the input colour,
 * longer ones are read as a typed line. The date is set by a separate call that asks nothing and
 * reads the clock.
 */
#include "header/header_fields.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "header/stage_prompts.h"
#include "platform/clock.h"
#include "base/console_io.h"
#include "base/help_viewer.h"

namespace formix {
namespace {

constexpr std::size_t DayTimeGroupWidth = 7;

// Help, a declined abort and a wrong key all continue the loop, so the question is written again.
// Y, N and Enter reach the echo below the switch; Enter counts as Y although the prompt does not
// name it.
bool AskUseDefaults(const DataDirectory& data) {
  EndLine();
  for (;;) {
    WritePrompt("Use all header default settings? (Y/N/?/<esc>) ");
    const std::uint8_t key = ReadKey().character;
    bool useDefaults = false;
    switch (key) {
      case 'Y':
      case 'y':
      case EnterKey:
        useDefaults = true;
        break;
      case 'N':
      case 'n':
        break;
      case '?':
        ShowHelp("prtdeflts", data);
        ClearScreen();
        continue;
      case EscKey:
        EndLine();
        EndLine();
        if (AbortConfirmed()) {
          EndLine();
          AbortToDos();
        }
        continue;
      default:
        Beep();
        EndLine();
        EndLine();
        continue;
    }
    UseColor(InputColor);
    Write(useDefaults ? "Yes" : "No");
    SetBackground(0);
    EndLine();
    EndLine();
    return useDefaults;
  }
}

// Every key gives a classification; what is not in the list is UNCLASSIFIED.
std::string_view ClassificationOfKey(std::uint8_t key) {
  // The key is upper-cased first, so 's' and 'S' both give SECRET. Enter and U have no case of
  // their own and reach the default, which is what the prompt promises for them.
  switch (UpperCase(static_cast<char>(key))) {
    case 'F':
      return "FOR OFFICIAL USE ONLY";
    case 'C':
      return "CONFIDENTIAL";
    case 'S':
      return "SECRET";
    case 'T':
      return "TOP SECRET";
    default:
      return "UNCLASSIFIED";
  }
}

void AskClassification(MessageHeader& header) {
  WritePrompt("Enter classification (U,F,C,S,T), <enter> for \"Unclass\" ");
  header.Classification = ClassificationOfKey(ReadKey().character);
  UseColor(InputColor);
  Write(header.Classification);
  SetBackground(0);
  EndLine();
}

template <std::size_t N>
void AskUpperCaseLine(std::string_view prompt, Text<N>& field) {
  WritePrompt(prompt);
  UseColor(InputColor);
  field = ReadFormLine();
  SetBackground(0);
  ClearToEndOfLine();
  field = UpperCase(field.View());
}

// Enter gives RR; a key gives itself, upper-cased, twice. A control or
// function key would put a printer control byte into the header line of
// every page, so it is refused like a wrong answer.
Text<2> AskPrecedence(std::string_view prompt) {
  for (;;) {
    WritePrompt(prompt);
    const std::uint8_t key = ReadKey().character;
    if (key == EnterKey || (key >= 32 && key < 127)) {
      // Enter becomes "RR"; a printable key is doubled, so 'p' (112, within 32 to 126) gives "PP".
      const Text<2> precedence(key == EnterKey ? std::string("RR") : std::string(2, UpperCase(static_cast<char>(key))));
      UseColor(InputColor);
      Write(precedence);
      SetBackground(0);
      EndLine();
      return precedence;
    }
    Beep();
    EndLine();
  }
}

// Always seven characters: longer input is cut, shorter filled with blanks.
void AskDayTimeGroup(MessageHeader& header) {
  WritePrompt("Optional: Enter Day Time Group, <enter> for blank ");
  UseColor(InputColor);
  const Text<10> typed(ReadFormLine());
  SetBackground(0);
  ClearToEndOfLine();
  // Enter alone leaves nothing typed, which is filled up to seven blanks. That equals
  // NoDayTimeGroup, so HasDayTimeGroup is false and the summary leaves out the row.
  header.DayTimeGroup = PadRight(typed.View(), DayTimeGroupWidth);
}

}  // namespace

bool AskHeaderFields(MessageHeader& header, const DataDirectory& data) {
  const bool useDefaults = AskUseDefaults(data);
  if (useDefaults) {
    // ClassifiedBy and DeclassifyOn are not touched here and may still hold the answers of an
    // earlier pass; ShowSummary reads them only when IsClassified holds.
    header.Classification = "UNCLASSIFIED";
  } else {
    AskClassification(header);
    if (IsClassified(header)) {
      AskUpperCaseLine("Enter \"CLASSIFIED BY\" ", header.ClassifiedBy);
      AskUpperCaseLine("Enter \"DECLASSIFY ON\" ", header.DeclassifyOn);
    }
  }
  EndLine();
  header.ActionPrecedence = useDefaults ? "RR" : AskPrecedence("Enter action addressees precedence, <enter> for \"R\" ");
  EndLine();
  header.InfoPrecedence = useDefaults ? "RR" : AskPrecedence("Enter info addressees precedence, <enter> for \"R\" ");
  EndLine();
  if (useDefaults) {
    header.DayTimeGroup = NoDayTimeGroup;
  } else {
    AskDayTimeGroup(header);
  }
  return useDefaults;
}

void SetHeaderDate(MessageHeader& header) {
  static constexpr std::array<std::string_view, 12> MonthNames{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  const platform::CalendarDate today = platform::Today();
  // Adding 100 keeps the leading zero: 2007 gives 7 + 100 = 107, and dropping the first character
  // leaves "07".
  header.DateYear = RightAligned(today.year % 100 + 100, 3).substr(1);
  // Months count from 1 and the table from 0, so March (3) reads entry 2. A month outside 1 to 12
  // makes at() throw.
  header.DateMonth = MonthNames.at(static_cast<std::size_t>(today.month - 1));
}

}  // namespace formix
