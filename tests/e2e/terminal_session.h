// One run of a formix build in a pseudo-terminal (80 x 25 unless the test
// says otherwise), its output fed
// into a libvterm screen, so that end-to-end tests see what an operator sees.
//
//   TerminalSession session("formix-laserjet");
//   ASSERT_TRUE(session.WaitForText("Waiting")) << session.ScreenText();
//   EXPECT_TRUE(session.Shows(31, 4, "Printer: ", 3, 0));
//   EXPECT_EQ(session.CellAt(24, 1).character, U'\u2554');
//   session.Send(key::Esc);
//   EXPECT_EQ(session.WaitForExit(), 0);
//   EXPECT_TRUE(session.TerminalRestored());
//
// Positions are DOS screen positions: column 1 to 80, row 1 to 25. Colours
// are DOS colour numbers 0 to 15 (1 blue, 2 green, 3 cyan, 4 red, 6 brown,
// 7 light grey, 14 yellow ...). The screen honours the alternate screen as
// xterm does, so after the exit it shows what the operator is left with.
// Every wait is bounded; the destructor ends a program that is still running
// and removes the temporary directory. Each beep holds the program for 200 ms:
// give a wait after many wrong keys a longer timeout.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/types.h>

struct VTerm;
struct VTermScreen;

namespace formix::e2e {

using Timeout = std::chrono::milliseconds;
inline constexpr Timeout DefaultTimeout{5000};

// Keys as xterm sends them (normal cursor-key mode). Send Esc on its own and
// wait for its effect: directly followed by more bytes it starts a sequence.
namespace key {
inline constexpr std::string_view Enter = "\r", Esc = "\x1b", Tab = "\t", Backspace = "\x7f";
inline constexpr std::string_view F1 = "\x1bOP", F2 = "\x1bOQ", F3 = "\x1bOR", F4 = "\x1bOS", F5 = "\x1b[15~",
                                  F6 = "\x1b[17~", F7 = "\x1b[18~", F8 = "\x1b[19~", F9 = "\x1b[20~",
                                  F10 = "\x1b[21~";
inline constexpr std::string_view Up = "\x1b[A", Down = "\x1b[B", Right = "\x1b[C", Left = "\x1b[D";
inline constexpr std::string_view Home = "\x1b[H", End = "\x1b[F", PageUp = "\x1b[5~", PageDown = "\x1b[6~",
                                  Insert = "\x1b[2~", Delete = "\x1b[3~";
inline constexpr std::string_view CtrlHome = "\x1b[1;5H", CtrlEnd = "\x1b[1;5F", CtrlPageUp = "\x1b[5;5~",
                                  CtrlPageDown = "\x1b[6;5~", CtrlLeft = "\x1b[1;5D", CtrlRight = "\x1b[1;5C";
inline constexpr std::string_view AltX = "\x1bx", AltZ = "\x1bz";
// Ctrl with a letter: Ctrl('K') is byte 11.
inline std::string Ctrl(char letter) { return std::string(1, static_cast<char>(letter & 0x1F)); }
}  // namespace key

struct SessionOptions {
  std::vector<std::string> arguments;  // after the program name
  // Variables (name, value) set last, overriding the defaults; FORMIX_LPT1 for a
  // printer. HOME is the working directory unless given here.
  std::vector<std::pair<std::string, std::string>> environment;
  // Empty: a fresh temporary directory, removed when the session ends.
  std::filesystem::path workingDirectory;
  // Fixture files (name, bytes) written into the working directory before the start.
  std::vector<std::pair<std::string, std::string>> files;
  // PATH starts with the repository's data/ directory (HELP_MSG.OVL, SIG_BLKS.DAT),
  // then the build's (OCR-A.FNT).
  bool dataOnPath = true;
  // The terminal's size at the start.
  int columns = 80;
  int rows = 25;
  // Pixels of a cell, told through the terminal's window size; 0: not told.
  int cellWidth = 0;
  int cellHeight = 0;
  // The terminal's answers to the picture questions. Without them it
  // answers the device attributes as libvterm does (no sixel) and kitty's
  // query not at all.
  std::string deviceAttributes;  // such as "\x1b[?62;4c": the answer to CSI c instead
  bool kittyGraphics = false;    // answers kitty's graphics query OK
  bool answersNothing = false;   // no answer to anything, as a terminal behind a dead link
  // The answer to a cursor position request is held back until
  // ReleasePositionReport, as over a slow link.
  bool positionReportHeld = false;
};

struct Cell {
  char32_t character = U' ';  // Unicode; an empty cell reads as a blank
  int foreground = 7;         // DOS colour 0-15; -1 for a colour outside the 16
  int background = 0;         // the terminal's default colours read as 7 on 0
  bool blink = false;
};

struct Position {
  int column = 1;
  int row = 1;
};

void ForwardAnswer(const char* bytes, size_t length, void* user);

class TerminalSession {
 public:
  // Starts `build` ("formix-laserjet", "formix-qms", ...) from FORMIX_BUILD_DIR
  // (or the program at an absolute path, such as a shell)
  // with TERM=xterm-256color, LANG=LC_ALL=C.UTF-8 and FORMIX_LPT1 unset, so
  // that printer bytes land in LPT1.PRN of the working directory. A `build`
  // that starts with "/" is any other program, such as an editor to compare with.
  explicit TerminalSession(std::string_view build, SessionOptions options = {});
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Writes bytes to the program as typed keys.
  void Send(std::string_view keys);
  void SendSignal(int signal);
  // Sends the cursor position report held back (see positionReportHeld), or
  // `instead` when given; false when none was asked for.
  bool ReleasePositionReport(std::string_view instead = {});
  // Closes the terminal's far end, as a dropped line or a closed window does;
  // nothing is read or sent after it.
  void HangUp();
  // Gives the terminal a new size, as an operator dragging its window does;
  // the program gets SIGWINCH.
  void Resize(int columns, int rows);
  pid_t Pid() const { return child_; }

  // Waits until `text` (UTF-8) shows anywhere on the screen, or on `row`.
  // False on time-out, or as soon as the program has ended without showing it.
  bool WaitForText(std::string_view text, Timeout timeout = DefaultTimeout);
  bool WaitForTextOnRow(int row, std::string_view text, Timeout timeout = DefaultTimeout);
  // Waits until `condition` holds, reading output meanwhile. False on time-out
  // or when the program has ended and its output is read without it holding.
  bool WaitUntil(const std::function<bool()>& condition, Timeout timeout = DefaultTimeout);
  // Reads output for `duration`, for a screen that should have settled.
  void Settle(Timeout duration = Timeout{300});

  // The exit code once the program has ended (128 + signal number when a
  // signal ended it), -1 when it still runs after `timeout`. Reads all output.
  int WaitForExit(Timeout timeout = DefaultTimeout);
  bool Exited() const { return exited_; }
  // The moment just before the program was started.
  std::chrono::steady_clock::time_point StartedAt() const { return started_; }
  // After the exit: the terminal is back in line mode with echo and signals.
  bool TerminalRestored() const;
  // The terminal in the program's own mode: no line mode, no echo, no signals from keys.
  bool TerminalRaw() const;

  Cell CellAt(int column, int row) const;
  // `length` cells from column, row as UTF-8; cells outside the terminal read as blanks.
  std::string Text(int column, int row, int length) const;
  std::string RowText(int row) const { return Text(1, row, 80); }
  // Passes when the cells from column, row show `text` (UTF-8) in these
  // colours (a blank in its background alone); otherwise names the first cell that differs.
  ::testing::AssertionResult Shows(int column, int row, std::string_view text, int foreground,
                                   int background) const;
  // The whole screen with row numbers and trailing blanks cut, for failure messages.
  std::string ScreenText() const;
  Position Cursor() const;
  // Every byte the program has written to the terminal.
  const std::string& Output() const { return output_; }
  // When the last of it was read (the start when nothing was).
  std::chrono::steady_clock::time_point LastOutputAt() const { return lastOutput_; }

  const std::filesystem::path& WorkingDirectory() const { return directory_; }
  bool FileExists(const std::string& name) const;
  std::string ReadFile(const std::string& name) const;  // empty when missing
  void WriteFile(const std::string& name, std::string_view bytes) const;

 private:
  // Feeds what the program writes into the screen, waiting up to `wait` for it.
  void Pump(Timeout wait);
  void CheckChild();

  // Answers what a program asks of the terminal, before the screen sees the bytes.
  void AnswerQueries(std::string_view bytes);
  // What the screen is fed: a terminal that speaks kitty's graphics protocol
  // takes its pictures (ESC _ G ... ESC \) out of the text, which libvterm
  // does not do.
  std::string ForScreen(std::string_view bytes);
  friend void ForwardAnswer(const char* bytes, size_t length, void* user);

  int columns_ = 80;
  int rows_ = 25;
  int cellWidth_ = 0;
  int cellHeight_ = 0;
  std::string deviceAttributes_;
  bool kittyGraphics_ = false;
  bool answersNothing_ = false;
  bool positionReportHeld_ = false;
  std::string heldPositionReport_;
  std::string queries_;  // output not yet looked through for questions
  bool inPicture_ = false;   // inside ESC _ ... ESC \ of kitty's protocol
  bool heldEscape_ = false;  // an ESC at the end of a read, its meaning still open
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int master_ = -1;
  pid_t child_ = -1;
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point lastOutput_;
  bool exited_ = false;
  bool drained_ = false;  // the terminal has reported its far end closed
  int exitCode_ = -1;
  std::string output_;
  std::filesystem::path directory_;
  bool ownsDirectory_ = false;
};

}  // namespace formix::e2e
