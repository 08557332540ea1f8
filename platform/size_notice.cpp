/*
 * Builds text for a terminal that cannot show the normal screen: a notice giving the size needed,
 * or a copy of the screen model without its colours. Both return bytes that begin by resetting the
 * attributes and clearing the terminal; writing them is left to the caller.
 */
#include "platform/size_notice.h"

#include <algorithm>

#include "platform/code_page.h"

namespace formix::platform {
namespace {

constexpr std::string_view ClearAll = "\x1b[0m\x1b[H\x1b[2J";

}  // namespace

// Fills each line with as many words as fit; runs of spaces count as one. A width below 1 must
// return early, since cutting a word into pieces of 0 characters would never end.
std::vector<std::string> WrapWords(std::string_view text, int width) {
  std::vector<std::string> lines;
  if (width < 1) return lines;
  const auto limit = static_cast<std::size_t>(width);
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    std::size_t end = std::min(text.find(' ', at), text.size());
    std::string_view word = text.substr(at, end - at);
    at = end;
    if (!line.empty() && line.size() + 1 + word.size() <= limit) {
      line += ' ';
      line += word;
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
    // At width 4, "terminal" gives the line "term", and "inal" stays open for the next word.
    while (word.size() > limit) {
      lines.emplace_back(word.substr(0, limit));
      word.remove_prefix(limit);
    }
    line = word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::string SizeNotice(int columns, int rows, bool offerExit) {
  std::string text = "This terminal has " + std::to_string(columns) + " columns and " + std::to_string(rows) +
                     " rows; formix needs at least " + std::to_string(ScreenColumns) + " columns and " +
                     std::to_string(MinimumRows) + " rows. Please enlarge the terminal";
  text += offerExit ? ", or press X to end formix." : ".";
  // The last column stays free: some terminals scroll after a glyph there.
  std::vector<std::string> lines = WrapWords(text, std::max(1, columns - 1));
  // Lines beyond the last row would scroll the beginning away, so the end is cut instead.
  if (rows > 0 && lines.size() > static_cast<std::size_t>(rows)) lines.resize(static_cast<std::size_t>(rows));
  std::string bytes(ClearAll);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) bytes += "\r\n";
    bytes += lines[i];
  }
  return bytes;
}

std::string PlainScreen(const ScreenModel& screen, const TerminalTraits& traits) {
  int last = 0;
  std::vector<std::string> rows;
  // 80 columns give a width of 79, 100 give 80, and an unknown width (0) gives 80.
  const int width = std::max(1, std::min(traits.columns > 0 ? traits.columns - 1 : ScreenColumns, ScreenColumns));
  for (int row = 1; row <= ScreenRows; ++row) {
    std::string text = screen.RowText(row, 1, width);
    // For a blank row the search gives npos, and npos + 1 is 0, so the whole row goes.
    text.erase(text.find_last_not_of(' ') + 1);
    if (!text.empty()) last = row;
    rows.push_back(std::move(text));
  }
  std::string bytes(ClearAll);
  // Blank rows above the last text are kept, so that each row stays at its height.
  for (int row = 1; row <= last; ++row) {
    for (char c : rows[static_cast<std::size_t>(row - 1)]) {
      const auto glyph = static_cast<std::uint8_t>(c);
      if (traits.utf8) {
        AppendUtf8(bytes, Cp437ToUnicode(glyph));
      } else {
        bytes += Cp437ToAscii(glyph);
      }
    }
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace formix::platform
