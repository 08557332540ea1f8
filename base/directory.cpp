#include "base/directory.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "base/console_io.h"
#include "base/message_form.h"

namespace formix {
namespace {

constexpr std::size_t NameColumnWidth = 15;
constexpr std::size_t NamesPerRow = 5;
// Longer names would touch the next one: they show their start and "~".
constexpr std::size_t LongestListedName = NameColumnWidth - 1;

// Room for the directory after "Directory of files in " and before ":", and
// after "        Current directory is " and the arrow, up to column 79.
constexpr std::size_t ListedDirectoryWidth = 56;
constexpr std::size_t CurrentDirectoryWidth = 48;

// A current directory that was removed under the program has no name to show.
std::string ShownDirectory(std::size_t width) {
  const std::optional<std::string> directory = platform::CurrentDirectory();
  if (!directory) return "(removed or unreadable)";
  return ShortenedFromLeft(platform::Utf8TextToCp437(*directory), width);
}

// "C:" and "C:\..." name DOS drives, which this system does not have.
bool NamesDrive(std::string_view path) {
  if (path.size() < 2 || path[1] != ':') return false;
  const char letter = UpperCase(path[0]);
  return letter >= 'A' && letter <= 'Z';
}

// The system lists a directory in no useful order; operators look names up
// alphabetically, whatever their case.
std::vector<std::string> SortedFileNames() {
  std::vector<std::string> names = platform::ListOrdinaryFiles();
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string foldedA = UpperCase(a), foldedB = UpperCase(b);
    return foldedA != foldedB ? foldedA < foldedB : a < b;
  });
  return names;
}

using platform::DirectoryRefusal;

std::string_view WhyNotChanged(DirectoryRefusal refusal) {
  switch (refusal) {
    case DirectoryRefusal::NotDirectory: return "That is not a directory!";
    case DirectoryRefusal::PermissionDenied: return "That directory cannot be entered: permission denied!";
    case DirectoryRefusal::NameTooLong: return "That directory name is too long!";
    case DirectoryRefusal::None:
    case DirectoryRefusal::NotFound: break;
  }
  return "That directory was not found!";
}

std::string Listed(const std::string& name) {
  if (name.size() <= LongestListedName) return name;
  return name.substr(0, LongestListedName - 1) + '~';
}

}  // namespace

void ListDirectory() {
  const std::string directory = ShownDirectory(ListedDirectoryWidth);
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
  const std::vector<std::string> names = SortedFileNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i % NamesPerRow == NamesPerRow - 1) {
      WriteGlyphs(Listed(names[i]));
      EndLine();
    } else {
      WriteGlyphs(PadRight(Listed(names[i]), NameColumnWidth));
    }
  }
  EndLine();
}

void ChangeDirectory() {
  const std::string directory = ShownDirectory(CurrentDirectoryWidth);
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
  const FileName typed(ReadTypedLine(platform::MaxPathLength));
  SetBackground(0);
  UseColor(NormalColor);
  ClearToEndOfLine();

  const DirectoryRefusal refusal = typed.Empty()    ? DirectoryRefusal::None
                                   : NamesDrive(typed) ? DirectoryRefusal::NotFound
                                                       : platform::ChangeDirectory(typed);
  if (refusal != DirectoryRefusal::None) {
    UseColor(AlertColor);
    Write(WhyNotChanged(refusal));
    EndLine();
    Beep();
    UseColor(NormalColor);
  }
  EndLine();
}

}  // namespace formix
