// The real terminal as the console device: raw mode, the screen model drawn
// in the top left 80 x 25 cells, and keys decoded into the DOS key stream.
#pragma once

#include <array>
#include <string>

#include "platform/console.h"

namespace formix::platform {

class TerminalConsole final : public ConsoleDevice {
 public:
  // True when standard input and output are both terminals.
  static bool Available();

  // Raw mode, signal handlers (SIGWINCH, SIGTERM, SIGHUP), clear terminal.
  void Start();
  // Cooked mode, default colours, cursor visible below the last row written.
  // Safe to call more than once.
  void Restore();

  std::uint8_t ReadKey(const ScreenModel& screen) override;
  void Beep(const ScreenModel& screen) override;
  void Show(const ScreenModel& screen) override;
};

}  // namespace formix::platform
