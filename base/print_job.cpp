/*
 * Derives the page count and the file text of a message from its stored lines, changing nothing in
 * it.
 */
#include "base/print_job.h"

#include <string_view>

namespace formix {

std::int16_t PageCountOf(const Message& message) {
  // With 21 lines, (21 + 19) / 20 gives 2; an empty body gives 0.
  return static_cast<std::int16_t>((message.body.size() + LinesPerPage - 1) / LinesPerPage);
}

std::string MessageFileText(const Message& message) {
  std::string text;
  auto add = [&text](std::string_view line) {
    text += line;
    text += "\r\n";
  };
  for (const MessageLine& line : message.body) add(line);
  if (!message.mfr.empty()) {
    add("!");
    for (const MfrLine& line : message.mfr) add(line);
  }
  return text;
}

}  // namespace formix
