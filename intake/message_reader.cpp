#include "intake/message_reader.h"

#include <cstdint>
#include <string>
#include <vector>

#include "base/console_io.h"
#include "base/message_line.h"
#include "base/message_form.h"
#include "base/shared_messages.h"
#include "platform/code_page.h"
#include "platform/program_end.h"

namespace formix {
namespace {

constexpr char CarriageReturn = '\r';

// Cut to the widest line anything keeps (an MFR line).
CleanedLine ReadCutLine(platform::FileChannel& file) {
  CleanedLine line = ReadCleanedLine(file);
  if (line.text.size() > MfrLineWidth) line.text.resize(MfrLineWidth);
  return line;
}

bool IsDotLine(const std::string& line) { return !line.empty() && line[0] == '.'; }

void ReportOverlong(int lineNumber, const std::string& line) { ReportFileLine("Line ", lineNumber, " too long:", line); }

// After the listing, before the header stage clears the screen.
void ConfirmReplaced() {
  UseColor(WarningColor);
  Write("Characters the form cannot print are shown as \"?\".");
  EndLine();
  Pause();
  EndLine();
}

[[noreturn]] void StopTooLong(platform::FileChannel& file) {
  file.Close();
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

// A disk image or a sparse file named as the message: said at once, instead
// of reading gigabytes of nothing.
[[noreturn]] void StopNoMessage(platform::FileChannel& file, std::string_view why) {
  const std::string name(file.Name());
  file.Close();
  Beep();
  UseColor(AlertColor);
  Write(CarriageReturn);
  WriteGlyphs(platform::SystemNameToCp437(name));
  Write(" is no message file:");
  EndLine();
  Write(why);
  Write(".");
  EndLine();
  UseColor(PromptColor);
  EndLine();
  Write("Strike any key to return to DOS ");
  ReadKey();
  platform::EndProgram(0);
}

// The body lines up to the first "!" line. Returns whether a line was too
// wide. A stored line with a "?" for a character the form cannot carry is
// listed, so that no change goes unseen, and sets `replaced`.
bool ReadBody(platform::FileChannel& file, std::vector<MessageLine>& body, TextWatch& watch, bool& replaced) {
  bool overlong = false;
  int n = 1;
  while (!file.AtTextEnd()) {
    WriteReadingProgress(n);
    const CleanedLine read = ReadCutLine(file);
    if (const std::string_view why = watch.Verdict(read); !why.empty()) StopNoMessage(file, why);
    const std::string& line = read.text;
    if (line.empty() || IsDotLine(line)) continue;
    if (line[0] == '!') break;
    if (n > MaxMessageLines) StopTooLong(file);
    if (line.size() > MessageLineWidth) {
      overlong = true;
      ReportOverlong(n, line);
      body.emplace_back();  // line n stays line n for the listing
    } else {
      body.emplace_back(line);
      if (read.replaced) ReportFileLine("Line ", n, CannotPrint, line);
      replaced = replaced || read.replaced;
    }
    ++n;
  }
  return overlong;
}

// The MFR lines after the "!" line, empty ones included. Returns whether
// there were more than the store holds. Lines with a "?" as in the body.
bool ReadMfr(platform::FileChannel& file, std::vector<MfrLine>& mfr, TextWatch& watch, bool& replaced) {
  int count = 0;
  while (!file.AtTextEnd()) {
    WriteReadingProgress(count + 1);
    const CleanedLine line = ReadCutLine(file);
    if (const std::string_view why = watch.Verdict(line); !why.empty()) StopNoMessage(file, why);
    if (IsDotLine(line.text)) continue;
    if (count == MaxMfrLines) return true;
    mfr.emplace_back(line.text);
    ++count;
    if (line.replaced) ReportFileLine("MFR line ", count, CannotPrint, line.text);
    replaced = replaced || line.replaced;
  }
  return false;
}

// The operator is told that the editor follows; Esc ends the program.
void AnnounceEditor() {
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
  const std::uint8_t key = ReadKey().character;
  EndLine();
  if (key == EscKey) platform::EndProgram(0);
}

}  // namespace

MessageFile ReadMessageFile(platform::FileChannel& file) {
  MessageFile read;
  EndLine();
  UseColor(NormalColor);
  Write("reading and checking file for length ... ");
  EndLine();

  file.TakeByteOrderMark();
  TextWatch watch(file);
  bool replaced = false;
  const bool overlong = ReadBody(file, read.message.body, watch, replaced);

  EndLine();
  UseColor(NormalColor);
  Write("Reading MFR, if any");
  EndLine();
  const bool mfrTooLong = !overlong && ReadMfr(file, read.message.mfr, watch, replaced);
  file.Close();
  EndLine();
  if (mfrTooLong) {
    // On the reader's scrolling screen, below the progress lines.
    WarnMfrTooLong();
    UseColor(NormalColor);
    EndLine();
  }

  if (!overlong) {
    if (replaced) ConfirmReplaced();
    return read;
  }
  AnnounceEditor();
  read.reading = FileReading::LinesOverlong;
  return read;
}

}  // namespace formix
