#include "base/help_viewer.h"

#include <string>

#include "base/console_io.h"
#include "base/file_lookup.h"
#include "platform/code_page.h"

namespace formix {
namespace {

constexpr std::size_t HelpLineLength = 80;
constexpr std::size_t TopicKeyLength = 10;
constexpr int PageTextLines = 22;

// A line read after the end of the file is empty. A help file written in
// UTF-8 shows its characters as the screen has them; the line is converted
// whole before it is cut, so that no character is cut in two.
std::string ReadHelpLine(platform::FileChannel& file) {
  constexpr std::size_t RawLineLimit = 4096;
  std::string line = file.ReadLine(RawLineLimit);
  if (platform::IsUtf8BeyondAscii(line)) line = platform::Utf8TextToCp437(line);
  if (line.size() > HelpLineLength) line.resize(HelpLineLength);
  return line;
}

bool EndsTopic(const std::string& line) { return !line.empty() && line[0] == ':'; }

// Reads up to the marker line; false when the file has none.
bool FindTopic(platform::FileChannel& file, std::string_view marker) {
  while (!file.AtTextEnd()) {
    if (ReadHelpLine(file) == marker) return true;
  }
  return false;
}

void ShowPages(platform::FileChannel& file) {
  std::string line = ReadHelpLine(file);
  for (;;) {
    if (file.AtTextEnd() || EndsTopic(line)) return;
    ClearScreen();
    UseColor(TitleColor);
    Write(line);
    EndLine();
    UseColor(NormalColor);
    line = ReadHelpLine(file);
    for (int shown = 0; shown < PageTextLines && !EndsTopic(line); ++shown) {
      Write(line);
      EndLine();
      line = ReadHelpLine(file);
    }
    GoTo(1, platform::ScreenRows);
    const std::uint8_t key = Pause().character;
    EndLine();
    if (key == EscKey || EndsTopic(line)) return;
    line = ReadHelpLine(file);  // the separator held until now is not shown
  }
}

// What the operator sees when the help text cannot be shown.
void ShowHelpMissing(std::string_view problem) {
  UseColor(WarningColor);
  Write(problem);
  EndLine();
  EndLine();
  UseColor(NormalColor);
  Write("Please refer to your documentation or the file FORMIX3.DOC");
  EndLine();
  Write("for additional help.");
  EndLine();
  EndLine();
  Pause();
}

}  // namespace

void ShowHelp(std::string_view topic, const DataDirectory& data) {
  SetBackground(0);
  ClearScreen();
  std::string marker(1, ':');
  marker += topic.substr(0, TopicKeyLength);
  platform::FileChannel file;
  if (const FileLookup lookup = OpenOnPath(HelpFileName, data, file); !lookup) {
    ShowHelpMissing("Help file (" + std::string(HelpFileName) + ")" + std::string(WhyNotOpened(lookup)) + ".");
  } else if (!FindTopic(file, marker)) {
    file.Close();
    ShowHelpMissing("There is no help on \"" + marker.substr(1) + "\" in " + std::string(HelpFileName) + ".");
  } else {
    ShowPages(file);
  }
  SetBackground(0);
  UseColor(NormalColor);
  ClearScreen();
}

}  // namespace formix
