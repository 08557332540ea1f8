/*
 * Runs a program on a pseudo-terminal and plays the terminal for it, with libvterm keeping the
 * screen that the tests read. The constructor sets up the emulated screen before it starts the
 * child. From then on output advances only inside Pump, which the sending, waiting and resizing
 * calls run: it records the raw bytes, answers graphics questions, feeds the screen and checks the
 * child. What libvterm wants to reply comes back through ForwardAnswer to the same master
 * descriptor. The end has two separate marks, exited_ for the process and drained_ for its output,
 * and a complete result needs both.
 */
#include "e2e/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "support/fresh_directory.h"
#include "support/vterm_screen.h"

extern char** environ;

namespace formix::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// The '=' must follow the name at once, so "PATH" matches "PATH=/bin" but not "PATHEXT=x".
bool HasName(const std::string& entry, std::string_view name) {
  return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=';
}

// Removes every earlier entry of that name first, so the variable occurs once and the last call
// decides its value.
void SetVariable(std::vector<std::string>& environment, const std::string& name, const std::string& value) {
  std::erase_if(environment, [&](const std::string& entry) { return HasName(entry, name); });
  environment.push_back(name + "=" + value);
}

// Starts from this process's environment but drops what would make a run depend on the caller:
// locale settings, the printer variable, and COLUMNS and LINES, which could contradict the size
// given to the pseudo-terminal.
std::vector<std::string> ChildEnvironment(const SessionOptions& options, const std::filesystem::path& directory) {
  std::vector<std::string> environment;
  std::string path;
  for (char** entry = environ; *entry; ++entry) {
    std::string text = *entry;
    if (HasName(text, "PATH")) {
      // Skips the five characters of "PATH=".
      path = text.substr(5);
    } else if (!HasName(text, "FORMIX_LPT1") && !HasName(text, "COLUMNS") && !HasName(text, "LINES") &&
               text.rfind("LC_", 0) != 0) {
      environment.push_back(text);
    }
  }
  if (path.empty()) path = "/usr/local/bin:/usr/bin:/bin";
  if (options.dataOnPath) path = std::string(FORMIX_SOURCE_DIR) + "/data:" + FORMIX_BUILD_DIR + "/data:" + path;
  SetVariable(environment, "PATH", path);
  SetVariable(environment, "TERM", "xterm-256color");
  SetVariable(environment, "LANG", "C.UTF-8");
  SetVariable(environment, "LC_ALL", "C.UTF-8");
  // Whatever the program keeps in the home directory stays with the session.
  SetVariable(environment, "HOME", directory.string());
  // Applied last, so a test can override any of the values above. A PATH given here replaces the
  // whole path, data directories included.
  for (const auto& [name, value] : options.environment) SetVariable(environment, name, value);
  return environment;
}

// The pointers lead into the strings themselves, so the vector passed in must stay alive and
// unchanged until the spawn has used them.
std::vector<char*> NullTerminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Continues after a partial write and gives up silently at the first one that fails or takes
// nothing.
void WriteAll(int fd, const char* bytes, size_t length) {
  while (length > 0) {
    ssize_t written = write(fd, bytes, length);
    if (written <= 0) return;
    bytes += written;
    length -= static_cast<size_t>(written);
  }
}

// The inverse of DecodeUtf8 for one character: U+2514 takes the three-byte branch and gives E2 94
// 94.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string decoded;
  for (std::size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask drops the length bits of the lead byte. For E2 94 94 the length is 3, so 0xE2 &
    // 0x0F leaves 2, and the two following bytes extend it to 0x94 and then 0x2514.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    decoded += c;
    i += length;
  }
  return decoded;
}

// A death by signal maps to 128 plus its number, as shells do, so SIGTERM (15) gives 143 and
// cannot be taken for the -1 of a child still running.
int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

// The terminal's answers (to a cursor position request, say) go back to the
// program, with the device attributes the test gives in place of libvterm's.
void ForwardAnswer(const char* bytes, size_t length, void* user) {
  auto* session = static_cast<TerminalSession*>(user);
  if (session->answersNothing_) return;
  const std::string_view answer(bytes, length);
  // A held report stays here until ReleasePositionReport sends it; a further report meanwhile
  // replaces it. Matching both the start and the end relies on libvterm passing a whole answer in
  // one call.
  if (session->positionReportHeld_ && answer.starts_with("\x1b[") && answer.ends_with("R")) {
    session->heldPositionReport_ = answer;
    return;
  }
  if (!session->deviceAttributes_.empty() && answer.starts_with("\x1b[?") && answer.ends_with("c")) {
    WriteAll(session->master_, session->deviceAttributes_.data(), session->deviceAttributes_.size());
    return;
  }
  WriteAll(session->master_, bytes, length);
}

void TerminalSession::AnswerQueries(std::string_view bytes) {
  if (!kittyGraphics_ || answersNothing_) return;
  queries_.append(bytes);
  for (std::size_t at; (at = queries_.find("\x1b_G")) != std::string::npos;) {
    const std::size_t end = queries_.find("\x1b\\", at);
    if (end == std::string::npos) {
      // The question is unfinished: only what precedes it goes, and the next read completes it.
      queries_.erase(0, at);
      return;
    }
    const std::string body = queries_.substr(at + 3, end - at - 3);
    queries_.erase(0, end + 2);
    // Only queries get a reply; other graphics commands are taken out of the buffer and passed
    // over.
    if (body.find("a=q") == std::string::npos) continue;
    const std::size_t id = body.find("i=");
    // The number runs from after "i=" to the next comma or semicolon: the body "i=31,a=q;AAAA"
    // gives "31", and the reply is ESC _Gi=31;OK ESC \.
    const std::string number = body.substr(id + 2, body.find_first_of(",;", id) - id - 2);
    const std::string answer = "\x1b_Gi=" + number + ";OK\x1b\\";
    WriteAll(master_, answer.data(), answer.size());
  }
  // Keep only what may begin a question.
  const std::size_t escape = queries_.rfind('\x1b');
  // No complete opening is left at this point, so only the last ESC can still be the start of one
  // cut off by the end of the read.
  queries_ = escape == std::string::npos ? std::string() : queries_.substr(escape);
}

std::string TerminalSession::ForScreen(std::string_view bytes) {
  if (!kittyGraphics_) return std::string(bytes);
  std::string out;
  for (char c : bytes) {
    if (inPicture_) {
      if (heldEscape_ && c == '\\') inPicture_ = false;
      heldEscape_ = c == '\x1b';
      continue;
    }
    if (heldEscape_) {
      heldEscape_ = false;
      if (c == '_') {
        inPicture_ = true;
        continue;
      }
      // The held ESC began something other than a picture, so it is put back before the current
      // character. If that is itself an ESC, it is held in turn.
      out += '\x1b';
    }
    if (c == '\x1b') {
      heldEscape_ = true;
      continue;
    }
    out += c;
  }
  return out;
}

// The emulator and its callback must be ready before the spawn, since the child may ask the
// terminal something at once. The callback keeps the address of this object, which therefore must
// not move.
TerminalSession::TerminalSession(std::string_view build, SessionOptions options) {
  directory_ = options.workingDirectory;
  if (directory_.empty()) {
    directory_ = testing::MakeTemporaryDirectory("formix-e2e");
    ownsDirectory_ = true;
  }
  for (const auto& [name, bytes] : options.files) WriteFile(name, bytes);
  columns_ = options.columns;
  rows_ = options.rows;
  vterm_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vterm_, 1);
  cellWidth_ = options.cellWidth;
  cellHeight_ = options.cellHeight;
  deviceAttributes_ = options.deviceAttributes;
  kittyGraphics_ = options.kittyGraphics;
  answersNothing_ = options.answersNothing;
  positionReportHeld_ = options.positionReportHeld;
  vterm_output_set_callback(vterm_, ForwardAnswer, this);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);

  // Everything the child needs is made before the fork.
  std::string program = build.starts_with('/') ? std::string(build) : std::string(FORMIX_BUILD_DIR) + "/" + std::string(build);
  std::vector<std::string> arguments{program};
  arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
  std::vector<std::string> environment = ChildEnvironment(options, directory_);
  std::vector<char*> argv = NullTerminated(arguments), envp = NullTerminated(environment);
  std::string directory = directory_.string();

  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  size.ws_xpixel = static_cast<unsigned short>(columns_ * cellWidth_);
  size.ws_ypixel = static_cast<unsigned short>(rows_ * cellHeight_);
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty: " + std::string(std::strerror(errno)));
  }
  // Without this the child would inherit the master, and closing it here would no longer hang up
  // the terminal.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave, F_SETFD, FD_CLOEXEC);
  const std::string slaveName = ptsname(master_);
  // A spawn without copying this process: the child starts at once, in a
  // session of its own whose controlling terminal is the one it opens.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  // The open leaves out O_NOCTTY, which lets the new session leader gain its controlling terminal.
  // It must precede the two dup2 steps, which copy this descriptor.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, slaveName.c_str(), O_RDWR, 0);
  posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  // An empty mask and default actions keep signals blocked or ignored in the test runner from
  // being so in the child, where SendSignal depends on them.
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  started_ = lastOutput_ = Clock::now();
  const int failed = posix_spawn(&child_, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // While this process holds the slave side open, reading the master never reports the end, and
  // drained_ would stay false.
  close(slave);
  // posix_spawn returns the error instead of setting errno. A throwing constructor runs no
  // destructor, so the master and the emulator are released here.
  if (failed != 0) {
    close(master_);
    vterm_free(vterm_);
    throw std::runtime_error("cannot start " + program + ": " + std::strerror(failed));
  }
  // Pump reads until nothing is left and Send fills the input until it is full; both need the call
  // to return EAGAIN rather than block.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

// Asks with SIGTERM first and keeps reading for up to a second, so a child blocked on its output
// can still finish. SIGKILL follows, with a wait that leaves no zombie. A directory supplied by
// the caller is kept.
TerminalSession::~TerminalSession() {
  if (!exited_) {
    kill(child_, SIGTERM);
    auto deadline = Clock::now() + std::chrono::seconds(1);
    while (!exited_ && Clock::now() < deadline) Pump(Timeout{20});
    if (!exited_) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
  }
  close(master_);
  vterm_free(vterm_);
  if (ownsDirectory_) {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
}

// Once the child is reaped its process number may be reused, so exited_ bars any further wait.
void TerminalSession::CheckChild() {
  if (exited_) return;
  int status = 0;
  if (waitpid(child_, &status, WNOHANG) == child_) {
    exited_ = true;
    exitCode_ = ExitCodeOf(status);
  }
}

// Waits at most the given milliseconds for output, then reads everything available. The child is
// checked last, yet it may exit with output still unread, so exited_ alone does not mean that
// output_ is complete.
void TerminalSession::Pump(Timeout wait) {
  if (drained_) {
    // With nothing more to read, a short sleep keeps callers that loop from spinning while the
    // child ends.
    std::this_thread::sleep_for(std::min(wait, Timeout{10}));
    CheckChild();
    return;
  }
  pollfd poller{master_, POLLIN, 0};
  if (poll(&poller, 1, static_cast<int>(wait.count())) > 0) {
    std::array<char, 4096> buffer;
    for (;;) {
      ssize_t n = read(master_, buffer.data(), buffer.size());
      if (n > 0) {
        lastOutput_ = Clock::now();
        output_.append(buffer.data(), static_cast<size_t>(n));
        AnswerQueries(std::string_view(buffer.data(), static_cast<size_t>(n)));
        const std::string shown = ForScreen(std::string_view(buffer.data(), static_cast<size_t>(n)));
        vterm_input_write(vterm_, shown.data(), shown.size());
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // EIO: the program and everything it started have closed the terminal.
      if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) drained_ = true;
      break;
    }
  }
  CheckChild();
}

// Keys not accepted within DefaultTimeout are dropped without a report, as are the rest after a
// real write error.
void TerminalSession::Send(std::string_view keys) {
  // The program may be busy drawing: keep reading while its input fills up.
  auto deadline = Clock::now() + DefaultTimeout;
  while (!keys.empty() && Clock::now() < deadline) {
    ssize_t written = write(master_, keys.data(), keys.size());
    if (written > 0) {
      keys.remove_prefix(static_cast<size_t>(written));
    } else if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      return;
    } else {
      Pump(Timeout{20});
    }
  }
  Pump(Timeout{0});
}

void TerminalSession::SendSignal(int signal) { kill(child_, signal); }

bool TerminalSession::ReleasePositionReport(std::string_view instead) {
  // Reads first, so that a request the program has already written is answered into the held
  // report. Without one the call returns false and holding goes on; after a release, later reports
  // pass straight through.
  Pump(Timeout{0});
  if (heldPositionReport_.empty()) return false;
  const std::string answer = instead.empty() ? heldPositionReport_ : std::string(instead);
  heldPositionReport_.clear();
  positionReportHeld_ = false;
  WriteAll(master_, answer.data(), answer.size());
  return true;
}

// Output already written is collected before the close, because it cannot be read afterwards.
// Setting drained_ keeps Pump away from the closed descriptor.
void TerminalSession::HangUp() {
  Pump(Timeout{0});
  close(master_);
  master_ = -1;
  drained_ = true;
}

void TerminalSession::Resize(int columns, int rows) {
  // Output drawn for the old size is interpreted at that size. The emulator then changes before
  // the ioctl, whose SIGWINCH may make the program redraw immediately.
  Pump(Timeout{0});
  columns_ = columns;
  rows_ = rows;
  vterm_set_size(vterm_, rows_, columns_);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  size.ws_xpixel = static_cast<unsigned short>(columns_ * cellWidth_);
  size.ws_ypixel = static_cast<unsigned short>(rows_ * cellHeight_);
  ioctl(master_, TIOCSWINSZ, &size);
}

// The condition is tested at least once, even with a zero timeout, and once more after the final
// output. It fails early when the child is gone and drained, as nothing on the screen can change
// then.
bool TerminalSession::WaitUntil(const std::function<bool()>& condition, Timeout timeout) {
  auto deadline = Clock::now() + timeout;
  Pump(Timeout{0});
  for (;;) {
    if (condition()) return true;
    if (exited_ && drained_) return false;
    auto left = std::chrono::duration_cast<Timeout>(deadline - Clock::now());
    if (left <= Timeout{0}) return false;
    Pump(std::min(left, Timeout{50}));
  }
}

// Searches each row by itself, so text that wraps onto the next row is not found.
bool TerminalSession::WaitForText(std::string_view text, Timeout timeout) {
  return WaitUntil(
      [&] {
        for (int row = 1; row <= rows_; ++row) {
          if (RowText(row).find(text) != std::string::npos) return true;
        }
        return false;
      },
      timeout);
}

bool TerminalSession::WaitForTextOnRow(int row, std::string_view text, Timeout timeout) {
  return WaitUntil([&] { return RowText(row).find(text) != std::string::npos; }, timeout);
}

// Lasts the full duration even if the child exits sooner, for tests that expect nothing further to
// happen.
void TerminalSession::Settle(Timeout duration) {
  auto deadline = Clock::now() + duration;
  while (Clock::now() < deadline) Pump(std::chrono::duration_cast<Timeout>(deadline - Clock::now()));
}

int TerminalSession::WaitForExit(Timeout timeout) {
  WaitUntil([&] { return exited_ && drained_; }, timeout);
  // If the wait ran out but the child has exited, as when a process it started still holds the
  // terminal, its code is returned all the same.
  return exited_ ? exitCode_ : -1;
}

// On Linux the master reports the modes of the slave side. All three flags must be on here and all
// off in TerminalRaw, so a mixture makes both false.
bool TerminalSession::TerminalRestored() const {
  termios modes{};
  if (tcgetattr(master_, &modes) != 0) return false;
  constexpr tcflag_t LineMode = ICANON | ECHO | ISIG;
  return (modes.c_lflag & LineMode) == LineMode;
}

bool TerminalSession::TerminalRaw() const {
  termios modes{};
  if (tcgetattr(master_, &modes) != 0) return false;
  return (modes.c_lflag & (ICANON | ECHO | ISIG)) == 0;
}

// Columns and rows count from 1, libvterm's from 0. A position off the screen gives a default
// Cell, and an empty cell keeps the default character.
Cell TerminalSession::CellAt(int column, int row) const {
  VTermScreenCell cell{};
  Cell result;
  if (column < 1 || column > columns_ || row < 1 || row > rows_) return result;
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  if (cell.chars[0] != 0) result.character = cell.chars[0];
  // Reverse video swaps the colours and their defaults alike, so default colours in reverse read
  // as 0 on 7.
  const VTermColor& front = cell.attrs.reverse ? cell.bg : cell.fg;
  const VTermColor& back = cell.attrs.reverse ? cell.fg : cell.bg;
  // The terminal's default colours read as 7 on 0.
  result.foreground = cell.attrs.reverse ? testing::DosColor(front, false, 0) : testing::DosColor(front, true, 7);
  result.background = cell.attrs.reverse ? testing::DosColor(back, true, 7) : testing::DosColor(back, false, 0);
  result.blink = cell.attrs.blink;
  return result;
}

std::string TerminalSession::Text(int column, int row, int length) const {
  std::string text;
  for (int c = column; c < column + length; ++c) AppendUtf8(text, CellAt(c, row).character);
  return text;
}

::testing::AssertionResult TerminalSession::Shows(int column, int row, std::string_view text, int foreground,
                                                  int background) const {
  // Decoded first, because columns count characters and not bytes: a line-drawing glyph is three
  // bytes but one cell.
  std::u32string expected = DecodeUtf8(text);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    int c = column + static_cast<int>(i);
    Cell cell = CellAt(c, row);
    // A blank shows no text colour: only its background counts.
    const bool blank = expected[i] == U' ';
    if (cell.character != expected[i] || (!blank && cell.foreground != foreground) || cell.background != background) {
      std::string shown;
      AppendUtf8(shown, cell.character);
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cell.character));
      return ::testing::AssertionFailure()
             << "column " << c << ", row " << row << " shows '" << shown << "' " << code << " in "
             << cell.foreground << " on "
             << cell.background << "; expected '" << text << "' in " << foreground << " on " << background
             << " from column " << column << ScreenText();
    }
  }
  return ::testing::AssertionSuccess();
}

std::string TerminalSession::ScreenText() const {
  std::string screen = "\n";
  for (int row = 1; row <= rows_; ++row) {
    std::string line = RowText(row);
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    screen += (row < 10 ? " " : "") + std::to_string(row) + "|" + line + "\n";
  }
  Position cursor = Cursor();
  screen += "cursor at column " + std::to_string(cursor.column) + ", row " + std::to_string(cursor.row) + "\n";
  return screen;
}

Position TerminalSession::Cursor() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return {position.col + 1, position.row + 1};
}

bool TerminalSession::FileExists(const std::string& name) const {
  return std::filesystem::exists(directory_ / name);
}

// A file that cannot be opened reads as an empty string; FileExists tells a missing one from an
// empty one.
std::string TerminalSession::ReadFile(const std::string& name) const {
  std::ifstream file(directory_ / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void TerminalSession::WriteFile(const std::string& name, std::string_view bytes) const {
  std::ofstream file(directory_ / name, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + (directory_ / name).string());
}

}  // namespace formix::e2e
