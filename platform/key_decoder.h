// Turns the bytes a terminal sends into the DOS key stream: ordinary
// characters as themselves (code page 437, or else their ASCII spelling on
// the form: a typographic quote as "'"), every extended key as 0 followed
// by its scan code. A pure function, so that it can be tested by a table.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/paste.h"
#include "platform/scan_code.h"

namespace formix::platform {

// The scan code of Alt with letter `letter` (either case), or 0 for a non-letter.
unsigned char AltScanCode(char letter);

struct KeyDecoding {
  std::string keys;      // the key stream bytes decoded
  std::size_t consumed;  // input bytes used up; the rest waits for more input
  // Characters dropped because neither the code page nor the form's
  // spelling has them (a Chinese letter, an emoji): the caller beeps.
  std::size_t refused = 0;
  // A paste that came after `keys`. The decoding stops behind it, so that
  // keys and pastes keep their order.
  std::optional<Paste> paste;
};

// The marks of bracketed paste around what is pasted.
inline constexpr std::string_view PasteStart = "\x1b[200~";
inline constexpr std::string_view PasteEnd = "\x1b[201~";

// Decodes as much of `input` as is complete. A trailing part that may still
// grow into an escape sequence (or a UTF-8 character) is left unconsumed
// unless `inputIsIdle` says that no more bytes came within the Esc timeout;
// then a lone Esc is the Esc key and an unfinished sequence is dropped. An
// unfinished paste waits for its end mark in the same way; when the input
// is idle it is taken as far as it came. An end mark without its start, or
// a start that comes inside a paste, is dropped.
KeyDecoding DecodeKeys(std::string_view input, bool inputIsIdle);

}  // namespace formix::platform
