#include "base/console_io.h"

#include "base/run_state.h"

namespace formix {
namespace {

constexpr std::size_t FileNameLimit = 35;

// An echo that wrapped to the next row is erased at the end of the row above.
void EraseLastEchoed() {
  const platform::ScreenModel& screen = platform::Screen();
  if (screen.CursorColumn() > 1 || screen.CursorRow() == 1) {
    Write("\b \b");
    return;
  }
  const int row = screen.CursorRow() - 1;
  GoTo(platform::ScreenColumns, row);
  Write(' ');
  GoTo(platform::ScreenColumns, row);
}

}  // namespace

void UseColor(ColorRole role) {
  platform::SetTextColor(role.text);
  if (role.background != 0) platform::SetBackground(role.background);
}

void WriteNumber(long value) { Write(std::to_string(value)); }

void WriteOptionLine(std::string_view keyLabel, std::string_view description) {
  UseColor(KeyColor);
  Write(keyLabel);
  UseColor(NormalColor);
  Write(PromptArrow);
  Write(description);
  EndLine();
}

void WritePrompt(std::string_view text) {
  UseColor(PromptColor);
  Write(text);
  Write(PromptArrow);
  Write(' ');
}

std::string ReadTypedLine(std::size_t limit) {
  std::string line;
  auto recall = [&line, limit](std::size_t count) {
    while (count-- > 0 && line.size() < TheRun.LastTypedLine.size() && line.size() < limit) {
      char c = TheRun.LastTypedLine[line.size()];
      line.push_back(c);
      Write(c);
    }
  };
  for (;;) {
    std::uint8_t key = ReadKey();
    switch (key) {
      case EnterKey:
        TheRun.LastTypedLine = line;
        EndLine();
        return line;
      case BackspaceKey:
      case Ctrl('S'):
        if (!line.empty()) {
          line.pop_back();
          EraseLastEchoed();
        }
        break;
      case EscKey:
      case Ctrl('A'):
        while (!line.empty()) {
          line.pop_back();
          EraseLastEchoed();
        }
        break;
      case Ctrl('D'):
        recall(1);
        break;
      case Ctrl('F'):
        recall(limit);
        break;
      case ExtendedKey:
        // A function or cursor key has no meaning here; its scan code must
        // not be typed as a letter.
        ReadKey();
        break;
      default:
        if (key >= 32 && line.size() < limit) {
          line.push_back(static_cast<char>(key));
          Write(static_cast<char>(key));
        }
    }
  }
}

std::string ReadFileName(std::uint8_t firstKey) {
  UseColor(InputColor);
  std::string name(1, static_cast<char>(firstKey));
  std::size_t typed = 1;  // characters on the screen, kept or not
  for (;;) {
    std::uint8_t key = ReadKey();
    if (key == EnterKey) break;
    if (key == BackspaceKey) {
      if (typed > 0) {
        --typed;
        if (name.size() > typed) name.pop_back();
        EraseLastEchoed();
      }
      continue;
    }
    WriteGlyph(static_cast<char>(key));
    ++typed;
    if (name.size() < FileNameLimit) name.push_back(static_cast<char>(key));
  }
  SetBackground(0);
  UseColor(NormalColor);
  EndLine();
  return UpperCase(name);
}

std::uint8_t Pause(std::string_view text) {
  UseColor(PromptColor);
  Write(text);
  std::uint8_t key = ReadKey();
  UseColor(NormalColor);
  return key;
}

}  // namespace formix
