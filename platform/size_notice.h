// What a terminal smaller than the program's 80 x 25 cells shows: a notice
// that fits its width, and at the end of the run the last screen's text.
// Pure functions, so that the bytes can be tested.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/screen_model.h"
#include "platform/terminal_output.h"

namespace formix::platform {

// The fewest rows the program runs in: on 24 it shows 24 of its 25 (see DrawScreen).
inline constexpr int MinimumRows = ScreenRows - 1;

// The resize request that xterm and others honour.
inline constexpr std::string_view ResizeRequest = "\x1b[8;25;80t";

// `text` broken into lines of at most `width` characters at blanks; a word
// longer than a line is cut across lines.
std::vector<std::string> WrapWords(std::string_view text, int width);

// Clears the terminal and shows the size it has and the size needed, wrapped
// to its width and cut to its rows. `offerExit`: X ends the program.
std::string SizeNotice(int columns, int rows, bool offerExit);

// The screen's rows down to the last one with text, cut to the terminal's
// width, after clearing it: what the run leaves behind on a small terminal.
std::string PlainScreen(const ScreenModel& screen, const TerminalTraits& traits);

}  // namespace formix::platform
