#include "base/message_line.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/code_page.h"
#include "platform/form_text.h"
#include "platform/text.h"

namespace formix {
namespace {

constexpr std::uint8_t SkipMark = 29;
constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';

// The bytes of one line: nothing at the end of the file (the physical end or
// a byte 26), nor past MaxBytesWithoutText bytes, where the line is endless.
class LineBytes {
 public:
  explicit LineBytes(platform::FileChannel& file) : file_(file), start_(file.BytesRead()) {}
  bool Endless() const { return endless_; }

  std::optional<std::uint8_t> Next() {
    if (file_.AtTextEnd()) return std::nullopt;
    if (file_.BytesRead() - start_ >= MaxBytesWithoutText) {
      endless_ = true;
      return std::nullopt;
    }
    return file_.ReadByte();
  }

  // The next byte outside the sequences bracketed by byte 29. A sequence that
  // is never closed runs to the end of the file.
  std::optional<std::uint8_t> NextKept() {
    std::optional<std::uint8_t> byte = Next();
    while (byte == SkipMark) {
      do {
        byte = Next();
      } while (byte && *byte != SkipMark);
      if (!byte) return std::nullopt;
      byte = Next();
    }
    return byte;
  }

 private:
  platform::FileChannel& file_;
  std::uint64_t start_;
  bool endless_ = false;
};

// The bytes a UTF-8 character begun by a lead byte still needs, and the
// range its next byte must lie in.
class Utf8Continuation {
 public:
  void Begin(std::uint8_t lead) {
    due_ = lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2 : lead >= 0xF0 && lead <= 0xF4 ? 3 : 0;
    // After 0xC2 only 0xA0 and above: below lie the C1 controls, which no
    // text holds, and 0x8D there is the soft return after a top-bit "B".
    low_ = lead == 0xE0 || lead == 0xC2 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    high_ = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  }
  // Whether `byte` goes on with the character; any other byte ends it.
  bool Takes(std::uint8_t byte) {
    if (due_ == 0 || byte < low_ || byte > high_) {
      due_ = 0;
      return false;
    }
    --due_;
    low_ = 0x80;
    high_ = 0xBF;
    return true;
  }

 private:
  int due_ = 0;
  std::uint8_t low_ = 0x80;
  std::uint8_t high_ = 0xBF;
};

// Raw bytes of a line beyond what becomes its 255 characters are not kept.
constexpr std::size_t RawLineLimit = 4 * MaxReadLength;

void Append(CleanedLine& line, std::string_view text) {
  for (char c : text) {
    if (line.text.size() < MaxReadLength) line.text.push_back(UpperCase(c));
  }
}

// Each character beyond ASCII of valid UTF-8 in the form's spelling, or "?".
template <typename Add>
void SpellUtf8(std::string_view text, Add add) {
  while (!text.empty()) {
    const auto b = static_cast<std::uint8_t>(text[0]);
    if (b < 0x80) {
      add(text.substr(0, 1), false);
      text.remove_prefix(1);
      continue;
    }
    const platform::Utf8Sequence character = platform::DecodeUtf8Sequence(text);
    text.remove_prefix(character.length);
    const std::optional<std::string_view> spelling = platform::FormTextOf(character.code);
    add(spelling ? *spelling : "?", !spelling);
  }
}

CleanedLine FromUtf8(std::string_view raw) {
  CleanedLine line;
  SpellUtf8(raw, [&line](std::string_view text, bool replaced) {
    if (text.size() == 1 && static_cast<std::uint8_t>(text[0]) < 32) return;
    Append(line, text);
    line.replaced = line.replaced || replaced;
  });
  return line;
}

CleanedLine FromWordStar(std::string_view raw) {
  CleanedLine line;
  for (char byte : raw) {
    const char c = static_cast<char>(byte & 0x7F);
    if (static_cast<std::uint8_t>(c) >= 32) Append(line, std::string_view(&c, 1));
  }
  return line;
}

}  // namespace

CleanedLine ReadCleanedLine(platform::FileChannel& file) {
  std::string raw;
  Utf8Continuation continuation;
  LineBytes bytes(file);
  bool keep = true;  // past the longest line anything keeps, whole characters are dropped
  while (const std::optional<std::uint8_t> byte = bytes.NextKept()) {
    // A byte that goes on with a UTF-8 character is no WordStar line end,
    // even where it would be one (141 is a soft return).
    if (continuation.Takes(*byte)) {
      if (keep) raw.push_back(static_cast<char>(*byte));
      continue;
    }
    const char c = static_cast<char>(*byte & 0x7F);
    if (c == LineFeed) break;
    if (c == CarriageReturn) {
      // The line feed of a CR LF pair (or of a soft return) belongs to this
      // line end; left for the next line it would make an empty line.
      const int next = file.Peek();
      if (next != EOF && (next & 0x7F) == LineFeed) file.ReadByte();
      break;
    }
    keep = raw.size() < RawLineLimit;
    continuation.Begin(*byte);
    if (keep) raw.push_back(static_cast<char>(*byte));
  }
  CleanedLine line = platform::IsUtf8BeyondAscii(raw) ? FromUtf8(raw) : FromWordStar(raw);
  line.text.erase(line.text.find_last_not_of(' ') + 1);
  line.endless = bytes.Endless();
  return line;
}

std::string_view TextWatch::Verdict(const CleanedLine& line) {
  constexpr std::string_view Nothing = "more than 1 MiB without a line of text";
  if (line.endless) return line.text.empty() ? Nothing : "a line goes on for more than 1 MiB";
  if (!line.text.empty()) {
    lastText_ = file_.BytesRead();
    return {};
  }
  return file_.BytesRead() - lastText_ > MaxBytesWithoutText ? Nothing : std::string_view();
}

std::string InFormSpelling(std::string_view line) {
  if (!platform::IsUtf8BeyondAscii(line)) return std::string(line);
  std::string spelled;
  SpellUtf8(line, [&spelled](std::string_view text, bool) { spelled += text; });
  return spelled;
}

}  // namespace formix
