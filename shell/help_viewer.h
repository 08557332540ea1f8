// The help viewer: topics of HELP_MSG.OVL shown page by page.
#pragma once

#include <string_view>

namespace formix {

// Shows the topic (key of at most 10 characters); returns with the screen
// cleared, background 0, NormalColor and the help file closed.
void ShowHelp(std::string_view topic);

}  // namespace formix
