#include "base/console_io.h"

#include <algorithm>

#include "base/message_form.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/form_text.h"

namespace formix {
namespace {

// The echo of a typed line, from where the typing starts to column 79 (a
// glyph in column 80 would move the cursor to the next row). A text wider
// than that shows its end, so the cursor stays where the typing goes on.
class EchoField {
 public:
  // `shown`: characters of the text that are on the screen already.
  explicit EchoField(std::size_t shown = 0)
      : column_(std::max(1, platform::Screen().CursorColumn() - static_cast<int>(shown))),
        row_(platform::Screen().CursorRow()),
        width_(static_cast<std::size_t>(std::max(1, platform::ScreenColumns - column_))) {}

  // `text` has just grown by its last character.
  void Grown(std::string_view text) {
    if (text.size() <= width_) {
      WriteGlyph(text.back());
    } else {
      ShowEnd(text);
    }
  }
  // `text` has just lost its last character.
  void Shrunk(std::string_view text) {
    if (text.size() >= width_) {
      ShowEnd(text);
    } else {
      Write("\b \b");
    }
  }

 private:
  void ShowEnd(std::string_view text) {
    GoTo(column_, row_);
    WriteGlyphs(text.substr(text.size() - std::min(text.size(), width_)));
  }
  int column_;
  int row_;
  std::size_t width_;
};

enum class TypedText { AsTyped, FormSpelling };

std::string ReadLineOf(std::size_t limit, TypedText kind, std::string_view offered = {}) {
  std::string line(offered.substr(0, std::min(offered.size(), limit)));
  WriteGlyphs(line);
  EchoField echo(line.size());
  // Until another key edits it, a character typed starts a new text in its
  // place: typed on after it, a new find text would be looked for joined to
  // the old one.
  bool offerStands = !line.empty();
  auto append = [&line, &echo, limit](char c) {
    if (line.size() >= limit) return;
    line.push_back(c);
    echo.Grown(line);
  };
  // A character key as the line takes it; false when it is refused. A
  // recalled line may come from a file prompt and hold what the form cannot.
  auto type = [&append, kind](std::uint8_t key) {
    if (kind == TypedText::AsTyped) {
      append(static_cast<char>(key));
    } else if (const std::optional<std::string_view> text = FormTextOfKey(key)) {
      for (char c : *text) append(c);
    } else {
      return false;
    }
    return true;
  };
  auto recall = [&type, &line, limit](std::size_t count) {
    const std::string& last = platform::LastTypedLine();
    bool refused = false;
    for (std::size_t at = line.size(); at < last.size() && count > 0 && line.size() < limit; ++at, --count) {
      refused = !type(static_cast<std::uint8_t>(last[at])) || refused;
    }
    if (refused) Beep();
  };
  auto erase = [&line, &echo] {
    if (line.empty()) return;
    line.pop_back();
    echo.Shrunk(line);
  };
  for (;;) {
    const std::uint8_t key = ReadKey().character;
    if (offerStands && key != 0 && key != EnterKey) {
      offerStands = false;
      if (key >= 32 && (kind == TypedText::AsTyped || FormTextOfKey(key))) {
        while (!line.empty()) erase();
      }
    }
    switch (key) {
      case EnterKey:
        platform::NoteTypedLine(line);
        EndLine();
        return line;
      case BackspaceKey:
      case Ctrl('S'):
        erase();
        break;
      case EscKey:
      case Ctrl('A'):
        while (!line.empty()) erase();
        break;
      case Ctrl('D'):
        recall(1);
        break;
      case Ctrl('F'):
        recall(std::string::npos);
        break;
      case 0:
        // A function or cursor key has no meaning here.
        break;
      default:
        if (key >= 32 && !type(key)) Beep();
    }
  }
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

std::optional<std::string_view> FormTextOfKey(std::uint8_t key) {
  return platform::FormTextOf(key < 0x80 ? char32_t{key} : platform::Cp437ToUnicode(key));
}

std::string ReadTypedLine(std::size_t limit) { return ReadLineOf(limit, TypedText::AsTyped); }
std::string ReadFormLine(std::size_t limit, std::string_view offered) {
  return ReadLineOf(limit, TypedText::FormSpelling, offered);
}

std::string ReadFileName(std::string_view firstKey) {
  UseColor(InputColor);
  EchoField echo(1);  // the caller has echoed the first key's first byte
  std::string name(firstKey.substr(0, 1));
  auto add = [&name, &echo](std::string_view bytes) {
    for (char c : bytes) {
      if (name.size() == platform::MaxPathLength) return;
      name.push_back(c);
      echo.Grown(name);
    }
  };
  add(firstKey.substr(std::min<std::size_t>(1, firstKey.size())));
  for (;;) {
    const Key key = ReadKey();
    if (key.character == EnterKey) break;
    if (key.character == BackspaceKey) {
      if (!name.empty()) {
        name.pop_back();
        echo.Shrunk(name);
      }
      continue;
    }
    add(platform::KeyStreamBytes(key));
  }
  SetBackground(0);
  UseColor(NormalColor);
  EndLine();
  // Blanks typed after a name are no part of it, as on DOS: kept, they would
  // make a file that the listing shows as NAME but NAME does not open.
  name.erase(name.find_last_not_of(' ') + 1);
  return UpperCase(name);
}

Key Pause(std::string_view text) {
  UseColor(PromptColor);
  Write(text);
  Key key = ReadKey();
  UseColor(NormalColor);
  return key;
}

}  // namespace formix
