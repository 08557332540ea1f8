/*
 * Asks for a font file and an id, then sends the font through the printer profile to the given
 * sink. Both answers are stored in the caller's SoftFontAnswers before the file is looked for, so
 * they are offered again even after a failed lookup. Either way the dialogue ends by waiting for a
 * key.
 */
#include "shell/laserjet/soft_font_dialogue.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/console_io.h"
#include "base/file_lookup.h"

namespace formix {
namespace {

constexpr std::size_t AnswerField = 30;

// The typed answer as a font id: a whole number in the range of the id,
// blanks around it allowed. Anything else, a number too large for the id
// included, counts as 0.
std::int16_t FontIdOf(std::string_view answer) {
  std::size_t first = answer.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  answer = answer.substr(first, answer.find_last_not_of(' ') - first + 1);
  // std::from_chars takes a minus sign but no plus, so one plus is removed: "+12" gives 12. "+-5"
  // keeps its plus and so counts as 0.
  if (answer.size() > 1 && answer[0] == '+' && answer[1] != '-') answer.remove_prefix(1);
  std::int16_t id = 0;
  auto [end, error] = std::from_chars(answer.data(), answer.data() + answer.size(), id);
  // The whole answer must be used up: "12a" stops early and "40000" is beyond 16 bits, so both
  // give 0.
  if (error != std::errc{} || end != answer.data() + answer.size()) return 0;
  return id;
}

std::string AskAnswer(const std::string& question, std::size_t field = AnswerField) {
  WritePrompt(question);
  UseColor(InputColor);
  std::string answer = ReadTypedLine(field);
  SetBackground(0);
  return answer;
}

void SendFontFile(const PrinterProfile& printer, std::int16_t id, platform::FileChannel& font, platform::ByteSink& out) {
  printer.SendSoftFont(out, id, font);
  // Closed before the flush, so the font file is not left open if flushing ends the run.
  font.Close();
  // Success is reported only once the bytes have gone to the printer.
  out.Flush();
}

}  // namespace

void DownloadSoftFont(const PrinterProfile& printer, const DataDirectory& data, platform::ByteSink& out,
                      SoftFontAnswers& answers) {
  SetBackground(0);
  UseColor(TitleColor);
  ClearScreen();
  Write("Softfont download to HP LaserJet or compatible printer");
  for (int i = 0; i < 4; ++i) EndLine();
  UseColor(NormalColor);
  Write("(If unsure of the following questions - hit <enter> for defaults.)");
  EndLine();
  EndLine();

  std::string name = AskAnswer("Enter OCR-A softfont filename or <enter> for " + answers.fileName.Str() + " ",
                                platform::MaxPathLength);
  // An empty answer keeps the name offered in the question.
  if (!name.empty()) answers.fileName = name;
  EndLine();

  std::string id = AskAnswer("Enter softfont id number or <enter> for " + std::to_string(answers.fontId) + " ");
  UseColor(NormalColor);
  if (!id.empty()) {
    answers.fontId = FontIdOf(id);
    // An unusable answer falls back to 1776, not to the id just offered; only an empty answer
    // keeps that one.
    if (answers.fontId == 0) answers.fontId = DefaultSoftFontId;
  }
  EndLine();

  platform::FileChannel font;
  if (const FileLookup lookup = OpenOnPath(answers.fileName, data, font)) {
    Write("Starting download, please wait ... ");
    // Brings the notice to the screen before the sending starts, which reads no key.
    ShowScreen();
    SendFontFile(printer, answers.fontId, font, out);
    EndLine();
    Write("Soft font successfully downloaded, ");
  } else {
    Beep();
    UseColor(AlertColor);
    Write("Font File");
    Write(WhyNotOpened(lookup));
    Write(", ");
  }
  UseColor(NormalColor);
  Write("strike any key to continue ...");
  EndLine();
  ReadKey();
}

}  // namespace formix
