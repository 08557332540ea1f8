#include "platform/terminal.h"

#include <termios.h>
#include <unistd.h>

#include <string>

#include "platform/key_decoder.h"

namespace formix::platform {
namespace {
termios original{};
bool started = false;
}  // namespace

// Placeholder renderer: a full repaint per flush, ASCII only.
bool TerminalConsole::Available() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

void TerminalConsole::Start() {
  tcgetattr(STDIN_FILENO, &original);
  termios raw = original;
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | BRKINT | INPCK | ISTRIP);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
  started = true;
}

void TerminalConsole::Restore() {
  if (!started) return;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &original);
  const char reset[] = "\x1b[0m\x1b[?25h\x1b[26;1H\r\n";
  [[maybe_unused]] auto n = write(STDOUT_FILENO, reset, sizeof reset - 1);
  started = false;
}

void TerminalConsole::Show(const ScreenModel& screen) {
  std::string out = "\x1b[H";
  for (int row = 1; row <= ScreenRows; ++row) {
    out += "\x1b[" + std::to_string(row) + ";1H";
    for (int col = 1; col <= ScreenColumns; ++col) {
      unsigned char c = screen.At(col, row).character;
      out += (c >= 32 && c < 127) ? static_cast<char>(c) : '?';
    }
  }
  out += "\x1b[" + std::to_string(screen.CursorRow()) + ";" + std::to_string(screen.CursorColumn()) + "H";
  [[maybe_unused]] auto n = write(STDOUT_FILENO, out.data(), out.size());
}

std::uint8_t TerminalConsole::ReadKey(const ScreenModel& screen) {
  Show(screen);
  unsigned char c = 0;
  if (read(STDIN_FILENO, &c, 1) != 1) return 27;
  return c;
}

void TerminalConsole::Beep(const ScreenModel& screen) {
  Show(screen);
  [[maybe_unused]] auto n = write(STDOUT_FILENO, "\a", 1);
  usleep(200000);
}

}  // namespace formix::platform
