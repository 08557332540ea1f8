#include "base/message_line.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/text.h"

namespace formix {
namespace {

constexpr std::uint8_t SkipMark = 29;
constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';

// The next byte of the file, or nothing at its end (the physical end or a byte 26).
std::optional<std::uint8_t> NextByte(platform::FileChannel& file) {
  if (file.AtTextEnd()) return std::nullopt;
  return file.ReadByte();
}

// The next byte outside the sequences bracketed by byte 29. A sequence that
// is never closed runs to the end of the file.
std::optional<std::uint8_t> NextKeptByte(platform::FileChannel& file) {
  std::optional<std::uint8_t> byte = NextByte(file);
  while (byte == SkipMark) {
    do {
      byte = NextByte(file);
    } while (byte && *byte != SkipMark);
    if (!byte) return std::nullopt;
    byte = NextByte(file);
  }
  return byte;
}

}  // namespace

std::string ReadMessageLine(platform::FileChannel& file) {
  std::string line;
  while (const std::optional<std::uint8_t> byte = NextKeptByte(file)) {
    const char c = UpperCase(static_cast<char>(*byte & 0x7F));
    if (c == LineFeed) break;
    if (c == CarriageReturn) {
      // The line feed of a CR LF pair (or of a soft return) belongs to this
      // line end; left for the next line it would make an empty line.
      const int next = file.Peek();
      if (next != EOF && (next & 0x7F) == LineFeed) file.ReadByte();
      break;
    }
    if (static_cast<std::uint8_t>(c) >= 32 && line.size() < MaxReadLength) line.push_back(c);
  }
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

}  // namespace formix
