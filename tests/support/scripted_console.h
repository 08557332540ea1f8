// A console device for in-process tests: keys come from a script, beeps are
// counted, and a test that runs out of keys stops instead of hanging.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/screen_model.h"
#include "support/test_editor.h"

namespace formix::testing {

// Thrown when the code under test wants a key the script does not have.
struct KeysExhausted {};

class ScriptedConsole final : public platform::ConsoleDevice {
 public:
  // Installs itself as the console, with a fresh screen, no typed line to
  // recall and the editor's mode and proposed names of a fresh program.
  ScriptedConsole();
  ~ScriptedConsole() override;

  // Queues key stream bytes; "\0H" style scan codes may be written with Extended().
  void Type(std::string_view keys);
  static std::string Extended(unsigned char scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }
  // Queues a paste of `text` (line ends as "\r"), as a terminal marks one.
  void Paste(std::string_view text);

  int Beeps() const { return beeps_; }
  std::size_t KeysLeft() const { return keys_.size(); }
  const platform::ScreenModel& Screen() const { return platform::Screen(); }
  // Text of a row (1-based), `length` characters from `column`.
  std::string Row(int row, int column = 1, int length = platform::ScreenColumns) const;
  // The row with trailing blanks removed.
  std::string TrimmedRow(int row) const;
  // Row number (1-based) of the first row containing `text`, or 0.
  int FindRow(std::string_view text) const;
  // The whole screen as 25 trimmed lines joined by "\n" (for failure messages).
  std::string Dump() const;

  std::uint8_t ReadKey(const platform::ScreenModel& screen) override;
  platform::Input ReadInput(const platform::ScreenModel& screen) override;
  void Beep(const platform::ScreenModel& screen) override;
  void Show(const platform::ScreenModel&) override {}

 private:
  std::deque<platform::Input> keys_;
  int beeps_ = 0;
};

// Runs `body`, expecting it to end the program; returns the exit code, or -1
// if it returned normally, or -2 if it ran out of keys.
template <typename Body>
int ExitCodeOf(Body&& body);

}  // namespace formix::testing

#include "platform/program_end.h"

template <typename Body>
int formix::testing::ExitCodeOf(Body&& body) {
  try {
    body();
  } catch (const platform::ProgramEnd& end) {
    return end.exitCode;
  } catch (const KeysExhausted&) {
    return -2;
  }
  return -1;
}
