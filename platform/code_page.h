// Code page 437, the PC character set, against Unicode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace formix::platform {

// The Unicode character that code page 437 byte `b` shows (0 shows as a blank).
char32_t Cp437ToUnicode(std::uint8_t b);
// A plain ASCII stand-in for terminals without UTF-8 ("+" for corners, "-" "|" for lines...).
char Cp437ToAscii(std::uint8_t b);
// The code page 437 byte for a Unicode character, or -1 when there is none.
int UnicodeToCp437(char32_t c);

// Appends the UTF-8 bytes of `c`.
void AppendUtf8(std::string& out, char32_t c);

// A character of two to four UTF-8 bytes at the front of a text.
struct Utf8Sequence {
  std::size_t length = 0;  // 0: the front is ASCII or no UTF-8 character
  char32_t code = 0;
  bool cutShort = false;   // the text ends inside what may still become one
};
Utf8Sequence DecodeUtf8Sequence(std::string_view text);

// True for valid UTF-8 that holds at least one character beyond ASCII and no
// C1 control character: text that a Linux editor wrote, not code page 437 or
// WordStar bytes (whose top-bit bytes are followed by ASCII, which never makes
// a valid UTF-8 character).
bool IsUtf8BeyondAscii(std::string_view text);

// Names cross between the program's code page 437 and the system's UTF-8 here.
// Code page 437 text in UTF-8; bytes below 0x80 stay as they are.
std::string Cp437TextToUtf8(std::string_view text);
// UTF-8 text in code page 437: a character the code page lacks becomes "?",
// and a byte that is no UTF-8 stays as it is.
std::string Utf8TextToCp437(std::string_view text);
// A name the system gave (a program argument) as the program holds names: in
// code page 437 when that has each of its characters, so that it shows as
// typed; otherwise as it is, so that it still names its file.
std::string SystemNameToCp437(std::string_view name);

}  // namespace formix::platform
