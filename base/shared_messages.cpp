/*
 * Writes notices about a message text at the cursor: reading progress, a line the operator must
 * see, a text that is too long, lines that begin with a dot. Colours are set before the words they
 * apply to. DotLinesOf finds the line numbers that WriteDotLinesNote then words for the screen.
 */
#include "base/shared_messages.h"

#include <algorithm>

#include "base/console_io.h"
#include "base/message_form.h"

namespace formix {

void WriteReadingProgress(int lineNumber) {
  UseColor(NormalColor);
  // No line end follows, so the next count or a ReportFileLine begins on the same row and writes
  // over this one.
  Write('\r');
  Write("reading line ");
  WriteNumber(lineNumber);
}

void ReportFileLine(std::string_view label, int lineNumber, std::string_view what, std::string_view line) {
  UseColor(NormalColor);
  Write('\r');
  Write(label);
  Write(RightAligned(lineNumber, 2));
  Write(what);
  EndLine();
  platform::SetTextColor(7);
  SetBackground(0);
  Write(" -> ");
  Write(line);
  EndLine();
}

void WriteMessageTooLong(std::string_view detail) {
  Write("Message is longer than ");
  WriteNumber(MaxMessageLines);
  Write(" lines.");
  EndLine();
  UseColor(WarningColor);
  if (!detail.empty()) {
    Write(detail);
    EndLine();
    EndLine();
  }
  Write("FORMIX cannot handle a message that long.  Please split up and");
  EndLine();
  Write("send as two (or more) separate messages.");
  EndLine();
}

void WarnMfrTooLong() {
  WarnMfrTooLong(MaxMfrLines, "FORMIX cannot handle MFRs that long.", "Additional text will be truncated.");
}

void WarnMfrTooLong(int kept, std::string_view why, std::string_view leftOut) {
  Beep();
  UseColor(WarningColor);
  Write("MFR is longer than ");
  WriteNumber(kept);
  Write(" lines.");
  EndLine();
  EndLine();
  Write(why);
  EndLine();
  Write(leftOut);
  EndLine();
  UseColor(PromptColor);
  EndLine();
  Write("Strike any key to continue ");
  ReadKey();
}

}  // namespace formix

namespace formix {

std::vector<int> DotLinesOf(std::string_view text) {
  std::vector<int> lines;
  int number = 1;
  for (std::size_t start = 0; start < text.size(); ++number) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    if (text[start] == '.') lines.push_back(number);
    start = end + 2;
  }
  return lines;
}

void WriteDotLinesNote(const std::vector<int>& lines) {
  if (lines.empty()) return;
  const bool one = lines.size() == 1;
  if (one) {
    Write("Line ");
    WriteNumber(lines.front());
    Write(" begins with \".\".");
  } else {
    // The first eight numbers keep the row within the screen.
    constexpr std::size_t Listed = 8;
    WriteNumber(static_cast<int>(lines.size()));
    Write(" lines begin with \".\" (lines ");
    const std::size_t shown = std::min(lines.size(), Listed);
    for (std::size_t i = 0; i < shown; ++i) {
      // "and" comes before the last number only when all are listed: three lines give "1, 4 and
      // 9", ten give eight numbers with commas, then "and 2 more".
      if (i > 0) Write(i + 1 == lines.size() ? " and " : ", ");
      WriteNumber(lines[i]);
    }
    if (shown < lines.size()) {
      Write(" and ");
      WriteNumber(static_cast<int>(lines.size() - shown));
      Write(" more");
    }
    Write(").");
  }
  EndLine();
  Write(one ? "Read back as a message, the file skips it as a WordStar dot command."
            : "Read back as a message, the file skips them as WordStar dot commands.");
  EndLine();
}

}  // namespace formix
