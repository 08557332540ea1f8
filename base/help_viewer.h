// The help viewer: topics of HELP_MSG.OVL shown page by page.
//
// The file is plain text. A topic starts after its marker line, ":" followed
// by the topic key (exactly, case included), and ends before the next line
// that begins with ":". Each page of a topic is a heading and up to 22 lines;
// when the topic goes on, one separator line (not shown) comes before the
// next page's heading.
#pragma once

#include <string_view>

#include "base/file_lookup.h"

namespace formix {

inline constexpr std::string_view HelpFileName = "HELP_MSG.OVL";

// Shows the topic (key of at most 10 characters) of the help file found
// with `data`; returns with the screen cleared, background 0, NormalColor
// and the help file closed.
void ShowHelp(std::string_view topic, const DataDirectory& data);

}  // namespace formix
