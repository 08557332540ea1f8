// The header questions of a pass and the date of the form.
#pragma once

#include <string_view>

#include "base/file_lookup.h"
#include "base/message_form.h"

namespace formix {

// The defaults question, then classification, CLASSIFIED BY and DECLASSIFY
// ON (classified messages only), both precedences and the day-time group.
// Returns the answer to the defaults question: with defaults, nothing but
// that question is asked. Esc at it, confirmed, ends the program. Its help
// comes from the help file found with `data`.
bool AskHeaderFields(MessageHeader& header, const DataDirectory& data);

// DateMonth and DateYear from today's date.
void SetHeaderDate(MessageHeader& header);

// Seven blanks stand for a message without a day-time group.
inline constexpr std::string_view NoDayTimeGroup = "       ";
inline bool HasDayTimeGroup(const MessageHeader& header) { return header.DayTimeGroup != NoDayTimeGroup; }

}  // namespace formix
