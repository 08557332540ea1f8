// Turns the bytes a terminal sends into the DOS key stream: ordinary
// characters as themselves (code page 437), every extended key as 0 followed
// by its scan code. A pure function, so that it can be tested by a table.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace formix::platform {

// DOS scan codes of the extended keys.
namespace ScanCode {
inline constexpr unsigned char F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67,
                               F10 = 68;
inline constexpr unsigned char Home = 71, Up = 72, PageUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
                               PageDown = 81, Insert = 82, Delete = 83;
inline constexpr unsigned char CtrlLeft = 115, CtrlRight = 116, CtrlEnd = 117, CtrlPageDown = 118,
                               CtrlHome = 119, CtrlPageUp = 132;
inline constexpr unsigned char AltX = 45, AltZ = 44;
}  // namespace ScanCode

// The scan code of Alt with letter `letter` (either case), or 0 for a non-letter.
unsigned char AltScanCode(char letter);

struct KeyDecoding {
  std::string keys;      // the key stream bytes decoded
  std::size_t consumed;  // input bytes used up; the rest waits for more input
};

// Decodes as much of `input` as is complete. A trailing part that may still
// grow into an escape sequence (or a UTF-8 character) is left unconsumed
// unless `inputIsIdle` says that no more bytes came within the Esc timeout;
// then a lone Esc is the Esc key and an unfinished sequence is dropped.
KeyDecoding DecodeKeys(std::string_view input, bool inputIsIdle);

}  // namespace formix::platform
