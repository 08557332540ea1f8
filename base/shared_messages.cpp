#include "base/shared_messages.h"

#include "base/console_io.h"
#include "base/message_form.h"

namespace formix {

void WriteReadingProgress(int lineNumber) {
  UseColor(NormalColor);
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
