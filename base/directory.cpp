#include "base/directory.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "base/console_io.h"
#include "base/run_state.h"

namespace formix {
namespace {

constexpr std::size_t NameColumnWidth = 15;
constexpr std::size_t NamesPerRow = 5;

// A current directory that was removed under the program has no name to show.
FileName ShownDirectory() {
  const std::optional<std::string> directory = platform::CurrentDirectory();
  return directory ? FileName(platform::Utf8TextToCp437(*directory)) : FileName("(removed or unreadable)");
}

// "C:" and "C:\..." name DOS drives, which this system does not have.
bool NamesDrive(std::string_view path) {
  if (path.size() < 2 || path[1] != ':') return false;
  const char letter = UpperCase(path[0]);
  return letter >= 'A' && letter <= 'Z';
}

}  // namespace

void ListDirectory() {
  const FileName directory = ShownDirectory();
  SetBackground(0);
  UseColor(LabelColor);
  EndLine();
  EndLine();
  Write("Directory of files in ");
  UseColor(InputColor);
  WriteGlyphs(directory);
  SetBackground(0);
  UseColor(LabelColor);
  Write(":");
  EndLine();

  UseColor(NormalColor);
  const std::vector<std::string> names = platform::ListOrdinaryFiles();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i % NamesPerRow == NamesPerRow - 1) {
      WriteGlyphs(names[i]);
      EndLine();
    } else {
      WriteGlyphs(PadRight(names[i], NameColumnWidth));
    }
  }
  EndLine();
}

void ChangeDirectory() {
  const FileName directory = ShownDirectory();
  SetBackground(0);
  UseColor(LabelColor);
  EndLine();
  EndLine();
  Write("        Current directory is ");
  Write(PromptArrow);
  Write(' ');
  UseColor(InputColor);
  WriteGlyphs(directory);

  SetBackground(0);
  EndLine();
  WritePrompt("Enter directory to change to ");
  UseColor(InputColor);
  const FileName typed(ReadTypedLine());
  SetBackground(0);
  UseColor(NormalColor);
  ClearToEndOfLine();

  if (!typed.Empty() && (NamesDrive(typed) || !platform::ChangeDirectory(typed))) {
    UseColor(AlertColor);
    Write("That directory was not found!");
    EndLine();
    Beep();
    UseColor(NormalColor);
  }
  EndLine();
}

}  // namespace formix
