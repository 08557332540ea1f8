// What a terminal can do, read from its terminfo entry: which of the
// drawing's shortcuts it performs, its colours, its line-drawing set.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal_output.h"

namespace formix::platform {

// What the description depends on besides the entry itself.
struct TerminalSetting {
  std::string term;         // TERM; empty when unset
  bool utf8 = true;         // the locale's character set
  bool noColor = false;     // NO_COLOR is set and not empty
  bool noUtf8LineSet = false;  // NCURSES_NO_UTF8_ACS is set: the line set fails in UTF-8
};

struct TerminalDescription {
  TerminalTraits traits;
  // False: the terminal cannot place the cursor (such as TERM=dumb), so no
  // screen of the program can be drawn on it.
  bool addressable = true;
};

// The entry of `setting.term`; a TERM that is unset or that terminfo does
// not know is taken as a VT100 with the eight ANSI colours, which nearly
// every terminal of today performs.
TerminalDescription DescribeTerminal(const TerminalSetting& setting);

// The setting of this process: TERM, the locale, NO_COLOR, NCURSES_NO_UTF8_ACS.
TerminalSetting CurrentTerminalSetting();

}  // namespace formix::platform
