#include "intake/message_reader.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "editor/editor.h"
#include "platform/program_end.h"
#include "base/console_io.h"
#include "base/run_state.h"

namespace formix {
namespace {

constexpr std::size_t MaxReadLength = 255;
constexpr std::uint8_t SkipMark = 29;
constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';

// The next byte of the file, or nothing at its end (the physical end or a byte 26).
std::optional<std::uint8_t> NextByte() {
  if (WorkFile.AtTextEnd()) return std::nullopt;
  return WorkFile.ReadByte();
}

// The next byte outside the sequences bracketed by byte 29. A sequence that
// is never closed runs to the end of the file.
std::optional<std::uint8_t> NextKeptByte() {
  std::optional<std::uint8_t> byte = NextByte();
  while (byte == SkipMark) {
    do {
      byte = NextByte();
    } while (byte && *byte != SkipMark);
    if (!byte) return std::nullopt;
    byte = NextByte();
  }
  return byte;
}

// Cut to the widest line anything keeps (an MFR line).
std::string ReadCutLine() {
  std::string line = ReadMessageLine();
  if (line.size() > MfrLineWidth) line.resize(MfrLineWidth);
  return line;
}

bool IsDotLine(const std::string& line) { return !line.empty() && line[0] == '.'; }

void ReportOverlong(int lineNumber, const std::string& line) {
  UseColor(NormalColor);
  Write(CarriageReturn);
  Write("Line ");
  Write(RightAligned(lineNumber, 2));
  Write(" too long:");
  EndLine();
  platform::SetTextColor(7);
  SetBackground(0);
  Write(" -> ");
  Write(line);
  EndLine();
}

[[noreturn]] void StopTooLong() {
  WorkFile.Close();
  Beep();
  UseColor(AlertColor);
  Write(CarriageReturn);
  WriteMessageTooLong("");
  UseColor(PromptColor);
  EndLine();
  Write("Strike any key to return to DOS ");
  ReadKey();
  platform::EndProgram(0);
}

// The body lines up to the first "!" line. Returns whether a line was too wide.
bool ReadBody() {
  bool overlong = false;
  int n = 1;
  while (!WorkFile.AtTextEnd()) {
    WriteReadingProgress(n);
    const std::string line = ReadCutLine();
    if (line.empty() || IsDotLine(line)) continue;
    if (line[0] == '!') break;
    if (n > MaxMessageLines) StopTooLong();
    if (line.size() > MessageLineWidth) {
      overlong = true;
      ReportOverlong(n, line);
    } else {
      TheRun.MessageText[n] = line;
    }
    ++n;
  }
  TheRun.MessageLineCount = static_cast<std::int16_t>(n - 1);
  return overlong;
}

// The MFR lines after the "!" line, empty ones included. Returns whether
// there were more than the store holds.
bool ReadMfr() {
  int count = 0;
  while (!WorkFile.AtTextEnd()) {
    WriteReadingProgress(count + 1);
    const std::string line = ReadCutLine();
    if (IsDotLine(line)) continue;
    if (count == MaxMfrLines) {
      TheRun.MfrLineCount = static_cast<std::int16_t>(count);
      return true;
    }
    TheRun.MfrText[++count] = line;
  }
  TheRun.MfrLineCount = static_cast<std::int16_t>(count);
  return false;
}

void HandOverToEditor() {
  Beep();
  UseColor(WarningColor);
  Write(CarriageReturn);
  Write("One or more lines are overlong.  Switching input to");
  EndLine();
  Write("FORMIX's mini-editor.  Please correct lines as necessary.");
  EndLine();
  EndLine();
  UseColor(PromptColor);
  Write("Strike <esc> to abort or any other key to continue on to mini-editor.");
  const std::uint8_t key = ReadKey();
  EndLine();
  if (key == EscKey) platform::EndProgram(0);
  TheRun.InsertFileName = TheRun.MessageFileName;
  RunEditor(false);
  // The store now holds the operator's corrections: a later return to the
  // editor must go on with them, not read the uncorrected file again.
  TheRun.TextSource = 'E';
}

}  // namespace

std::string ReadMessageLine() {
  std::string line;
  while (const std::optional<std::uint8_t> byte = NextKeptByte()) {
    const char c = UpperCase(static_cast<char>(*byte & 0x7F));
    if (c == LineFeed) break;
    if (c == CarriageReturn) {
      // The line feed of a CR LF pair (or of a soft return) belongs to this
      // line end; left for the next line it would make an empty line.
      const int next = WorkFile.Peek();
      if (next != EOF && (next & 0x7F) == LineFeed) WorkFile.ReadByte();
      break;
    }
    if (static_cast<std::uint8_t>(c) >= 32 && line.size() < MaxReadLength) line.push_back(c);
  }
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

void ReadMessageFile() {
  EndLine();
  UseColor(NormalColor);
  Write("reading and checking file for length ... ");
  EndLine();

  const bool overlong = ReadBody();

  EndLine();
  UseColor(NormalColor);
  Write("Reading MFR, if any");
  EndLine();
  TheRun.MfrLineCount = 0;
  const bool mfrTooLong = !overlong && ReadMfr();
  WorkFile.Close();
  EndLine();
  if (mfrTooLong) {
    // On the reader's scrolling screen, below the progress lines.
    WarnMfrTooLong();
    UseColor(NormalColor);
    EndLine();
  }

  if (overlong) HandOverToEditor();
}

void WriteReadingProgress(int lineNumber) {
  UseColor(NormalColor);
  Write(CarriageReturn);
  Write("reading line ");
  WriteNumber(lineNumber);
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
  Beep();
  UseColor(WarningColor);
  Write("MFR is longer than ");
  WriteNumber(MaxMfrLines);
  Write(" lines.");
  EndLine();
  EndLine();
  Write("FORMIX cannot handle MFRs that long.");
  EndLine();
  Write("Additional text will be truncated.");
  EndLine();
  UseColor(PromptColor);
  EndLine();
  Write("Strike any key to continue ");
  ReadKey();
}

}  // namespace formix
