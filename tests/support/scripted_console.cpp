#include "support/scripted_console.h"

#include "base/console_io.h"
#include "editor/editor_state.h"

namespace formix::testing {

ScriptedConsole::ScriptedConsole() {
  platform::UseConsoleDevice(this);
  platform::Screen() = platform::ScreenModel{};
  // What a fresh program starts with: the editor's mode and the names its
  // dialogs propose.
  const EditorState fresh{};
  Editor.InsertMode = fresh.InsertMode;
  Editor.InsertFileName = fresh.InsertFileName;
  Editor.SaveFileName = fresh.SaveFileName;
  Editor.data = fresh.data;
  Editor.Running = false;
}

ScriptedConsole::~ScriptedConsole() { platform::UseConsoleDevice(nullptr); }

void ScriptedConsole::Type(std::string_view keys) {
  for (char c : keys) keys_.push_back(static_cast<std::uint8_t>(c));
}

std::string ScriptedConsole::Row(int row, int column, int length) const {
  return platform::Screen().RowText(row, column, length);
}

std::string ScriptedConsole::TrimmedRow(int row) const {
  std::string text = Row(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int ScriptedConsole::FindRow(std::string_view text) const {
  for (int row = 1; row <= platform::ScreenRows; ++row) {
    if (Row(row).find(text) != std::string::npos) return row;
  }
  return 0;
}

std::string ScriptedConsole::Dump() const {
  std::string out;
  for (int row = 1; row <= platform::ScreenRows; ++row) out += TrimmedRow(row) + "\n";
  return out;
}

std::uint8_t ScriptedConsole::ReadKey(const platform::ScreenModel&) {
  if (keys_.empty()) throw KeysExhausted{};
  std::uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}

void ScriptedConsole::Beep(const platform::ScreenModel&) { ++beeps_; }

}  // namespace formix::testing
