// Key reading and the abort question shared by the header stage's menus.
#pragma once

#include <cstdint>
#include <string_view>

namespace formix {

// The first character of a function or cursor key.
inline constexpr std::uint8_t ExtendedKey = 0;

// One key of a single-key question. A function or cursor key is two keys here,
// as in every menu: its 0, then its scan code at the next read.
std::uint8_t ReadAnswerKey();

// A line in PromptColor, then one key, then NormalColor.
void PauseForKey(std::string_view text);

// "Do you wish to abort and exit FORMIX? " and one key; true for "Y" or "y".
// The caller writes the line breaks before it.
bool AbortConfirmed();

// "Aborting to DOS" and the end of the program (exit code 0).
[[noreturn]] void AbortToDos();

}  // namespace formix
