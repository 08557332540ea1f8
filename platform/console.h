// The console the program talks to: the screen model plus a device that
// shows it and delivers keys. Parts write through these functions only; the
// device is the real terminal in the programs and a scripted one in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/key.h"
#include "platform/paste.h"
#include "platform/screen_model.h"
#include "platform/terminal_graphics.h"

namespace formix::platform {

// The next thing the operator gave: a byte of the key stream, or a paste.
using Input = std::variant<std::uint8_t, Paste>;

// How a wait for a key or a file descriptor ended.
enum class WaitEnd { Key, Ready, TimedOut };

class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;
  // Shows the screen, then waits for the next byte of the key stream
  // (an extended key is 0 followed by its scan code).
  // A paste arrives as its first line, typed; the rest is refused with a beep.
  virtual std::uint8_t ReadKey(const ScreenModel& screen) = 0;
  // As ReadKey, but a paste arrives whole.
  virtual Input ReadInput(const ScreenModel& screen) { return ReadKey(screen); }
  // Shows the screen and rings the bell without waiting for the tone; a beep
  // while the last tone (200 ms) sounds rings no more.
  virtual void Beep(const ScreenModel& screen) = 0;
  // Shows the screen without waiting (before a long operation).
  virtual void Show(const ScreenModel& screen) = 0;
  // Drops every key typed so far and not yet read.
  virtual void DiscardPendingKeys() {}
  // Shows the screen, then waits at most `timeoutMs` (-1: no limit) for a
  // key (ReadKey then takes it at once) or for `fd` to be ready for `events`
  // (poll's events; -1 watches no descriptor). A device without a keyboard
  // waits for the descriptor alone.
  virtual WaitEnd WaitForKeyOr(const ScreenModel& screen, int fd, short events, int timeoutMs);
  // What pictures the terminal shows; the terminal is asked once.
  virtual PictureSupport Pictures() { return {}; }
  // Shows the screen, then `picture` with its top left corner at `column`,
  // `row` of the terminal (from 1), in the terminal's protocol, made by
  // `encoders`.
  virtual void ShowPicture(const ScreenModel& screen, const Picture& picture, const PictureEncoders& encoders,
                           int column, int row) {
    (void)picture, (void)encoders, (void)column, (void)row;
    Show(screen);
  }
  // Takes the pictures off the terminal; the next drawing paints every cell.
  virtual void RemovePictures() {}
  // The rows of the screen the terminal shows: 24 on a terminal of 24 rows
  // (the first or the last is left out), else all 25.
  virtual int ShownRows() { return ScreenRows; }
};

// Makes `device` the console; nullptr returns to a silent device that has no keys.
void UseConsoleDevice(ConsoleDevice* device);

ScreenModel& Screen();

void Write(std::string_view text);
void Write(char c);
// The glyph of any byte, even 7, 8, 10 and 13.
void WriteGlyph(char c);
// Text from files, the store or the keyboard, glyph by glyph: a stray control
// byte in it must not ring, move the cursor or break the screen layout.
void WriteGlyphs(std::string_view text);
void EndLine();
void GoTo(int column, int row);
void SetTextColor(int color);  // 0..15, +128 blinking
void SetBackground(int background);
void ClearScreen();
void ClearToEndOfLine();

// Where a paste goes: into the editor's text whole, or into a one-line
// answer as its first line typed (the rest is refused with a beep).
enum class PasteUse { FirstLineTyped, Whole };

// The next key the operator pressed.
Key ReadKey(PasteUse paste = PasteUse::FirstLineTyped);
WaitEnd WaitForKeyOr(int fd, short events, int timeoutMs);
// Called before every key is read, that is after every change the last key
// made: the run prepares there what the rescue after a fault writes. An
// empty hook calls nothing.
void SetBeforeKeyRead(std::function<void()> hook);
// Keys typed before a question appeared must not answer it.
void DiscardPendingKeys();
void Beep();
void ShowScreen();
PictureSupport Pictures();
void ShowPicture(const Picture& picture, const PictureEncoders& encoders, int column, int row);
void RemovePictures();
int ShownRows();

// The line last ended with Enter at a typed-line prompt, which Ctrl-D and
// Ctrl-F recall at the next one, whichever stage asks: it belongs to the
// keyboard, as on DOS. A new console device starts without one.
const std::string& LastTypedLine();
void NoteTypedLine(std::string line);

// While one lives, Beep rings nothing and only counts: an operation made of
// many steps (a paste) beeps once at its end, if at all.
class BeepsHeld {
 public:
  BeepsHeld();
  ~BeepsHeld();
  BeepsHeld(const BeepsHeld&) = delete;
  BeepsHeld& operator=(const BeepsHeld&) = delete;
  int Held() const;  // the beeps held back so far

 private:
  int before_;
};

}  // namespace formix::platform
