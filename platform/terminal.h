// The real terminal as the console device: raw mode, the screen model drawn
// in the top left 80 x 25 cells, and keys decoded into the DOS key stream.
#pragma once

#include <poll.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/terminal_output.h"

namespace formix::platform {

class TerminalConsole final : public ConsoleDevice {
 public:
  // True when standard input and output are both terminals.
  static bool Available();
  // The terminal of this process. There is one, and it lives to the
  // program's exit: the exit and signal handlers restore it.
  static TerminalConsole& OfThisProcess();

  // What the terminal can do (its terminfo entry, and whether it repeats),
  // raw mode, signal handlers (SIGWINCH, SIGTERM, SIGHUP), clear terminal.
  // A terminal that cannot place the cursor, or refuses raw mode, ends the
  // program as a missing one does: one line on standard error, starting
  // with `program`, and exit code 1.
  void Start(std::string_view program);
  // Shows the last screen, then cooked mode, default colours, cursor visible
  // below the last row written. Safe to call more than once.
  void Restore();

  // At start-up: a terminal smaller than 80 x 25 is asked to grow; while it
  // stays smaller a notice shows and keys are refused with the bell. False
  // when the operator pressed X to end the program instead.
  bool AwaitFullSize();

  std::uint8_t ReadKey(const ScreenModel& screen) override;
  Input ReadInput(const ScreenModel& screen) override;
  void Beep(const ScreenModel& screen) override;
  void Show(const ScreenModel& screen) override;
  void DiscardPendingKeys() override;
  WaitEnd WaitForKeyOr(const ScreenModel& screen, int fd, short events, int timeoutMs) override;
  PictureSupport Pictures() override;
  void ShowPicture(const ScreenModel& screen, const Picture& picture, const PictureEncoders& encoders, int column,
                   int row) override;
  void RemovePictures() override;
  int ShownRows() override;

 private:
  // Sends the changes (and `extra`, e.g. the bell) in one write; false on a failure.
  bool Flush(const ScreenModel& screen, std::string_view extra = {});
  void CheckSize();
  void TakeResizes();  // a SIGWINCH since the last look: check the size again
  void WaitForKeys(pollfd* extra = nullptr, int timeoutMs = -1);
  void ReadInput();
  void Decode(bool inputIsIdle);
  void RefuseKeys();  // while the notice shows: the bell for every key but X
  int PendingTimeoutMs() const;  // how long an unfinished sequence waits for the rest
  void AskWhetherRepeats();
  void TakeRepeatAnswer(int column);
  bool AwaitRepeatAnswer();
  std::optional<int> TakePositionReport();

  TerminalTraits traits_;
  ShownScreen shown_;
  bool pasteMarksDue_ = false;  // bracketed paste is to be turned on with the next drawing
  bool tooSmall_ = false;
  bool offerExit_ = false;  // the start-up notice: X ends the program
  bool exitAsked_ = false;
  bool outputFailed_ = false;
  long toneEndsMs_ = 0;  // on the monotonic clock: while a tone sounds, another beep adds none
  bool drawnSinceBeep_ = false;  // unless something was shown since that beep
  std::string input_;  // bytes read but not yet decoded (an unfinished sequence)
  std::deque<Input> keys_;
  std::string question_;  // the start's question, sent with the first screen
  bool positionReportDue_ = false;  // the start's question (does the terminal repeat) is not answered yet
  long positionAskedMs_ = 0;        // when it was asked, on the monotonic clock
  bool lineDrawingIfRepeats_ = false;
  bool refusedCharacter_ = false;  // typed or pasted that no key stands for: beep
  bool graphicsAsked_ = false;
  GraphicsAnswers graphicsAnswers_;
  bool kittyShown_ = false;
};

}  // namespace formix::platform
