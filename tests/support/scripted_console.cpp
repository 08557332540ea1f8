/*
 * Plays the console for the code under test: Type and Paste fill one queue, and ReadKey and
 * ReadInput take entries from its front. The row helpers read the global platform screen. Device,
 * screen and Editor are shared by the whole process, and the destructor leaves no device
 * installed, so two consoles must not live at once.
 */
#include "support/scripted_console.h"

#include <utility>
#include <variant>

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

void ScriptedConsole::Paste(std::string_view text) { keys_.push_back(platform::Paste{std::string(text)}); }

std::string ScriptedConsole::Row(int row, int column, int length) const {
  return platform::Screen().RowText(row, column, length);
}

std::string ScriptedConsole::TrimmedRow(int row) const {
  std::string text = Row(row);
  // On an all-blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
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

// A paste read as keys is its first line typed; the rest rings.
std::uint8_t ScriptedConsole::ReadKey(const platform::ScreenModel& screen) {
  if (keys_.empty()) throw KeysExhausted{};
  if (const platform::Paste* paste = std::get_if<platform::Paste>(&keys_.front())) {
    // Copied before pop_front destroys the paste it comes from.
    const std::string line(paste->FirstLine());
    if (paste->HasMoreThanOneLine()) Beep(screen);
    keys_.pop_front();
    // Pushed in reverse to keep the order: for "ab", b goes to the front first, then a.
    for (auto c = line.rbegin(); c != line.rend(); ++c) keys_.push_front(static_cast<std::uint8_t>(*c));
    // An empty first line adds no keys, so this goes on to the next entry or throws KeysExhausted.
    return ReadKey(screen);
  }
  const std::uint8_t key = std::get<std::uint8_t>(keys_.front());
  keys_.pop_front();
  return key;
}

platform::Input ScriptedConsole::ReadInput(const platform::ScreenModel& screen) {
  // An empty queue goes to ReadKey too, which throws.
  if (keys_.empty() || !std::holds_alternative<platform::Paste>(keys_.front())) return ReadKey(screen);
  platform::Input paste = std::move(keys_.front());
  keys_.pop_front();
  return paste;
}

void ScriptedConsole::Beep(const platform::ScreenModel&) { ++beeps_; }

}  // namespace formix::testing
