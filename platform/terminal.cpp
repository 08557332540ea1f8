#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <iterator>
#include <string_view>

#include "platform/environment.h"
#include "platform/fault_rescue.h"
#include "platform/key_decoder.h"
#include "platform/program_end.h"
#include "platform/size_notice.h"
#include "platform/terminal_description.h"
#include "platform/terminal_graphics.h"

namespace formix::platform {
namespace {

// Long enough for the bytes of an escape sequence to follow each other even
// over ssh, short enough that Esc still feels immediate.
constexpr int EscTimeoutMs = 40;
// A paste may come in many pieces over a slow line; its end mark is waited
// for this long after the last piece before it is taken as it came.
constexpr int PasteTimeoutMs = 1000;
// More than any text the program holds; what a paste brings beyond it is dropped.
constexpr std::size_t PasteLimit = 4 << 20;
constexpr long BeepMs = 200;
// How long a terminal may take to honour the resize request.
constexpr int ResizeAnswerMs = 500;
// How long a terminal may take to answer the graphics questions; one that
// has not answered by then shows no pictures.
constexpr int GraphicsAnswerMs = 400;
// The image number of the sheet pictures in kitty's protocol.
constexpr int KittyPictureId = 1776;

// What the signal handlers need lives here, written only with signals in mind.
termios original{};
termios rawSettings{};
volatile sig_atomic_t rawMode = 0;
// SIGWINCH, SIGCONT and the end signals wake the key wait through this pipe.
int wakePipe[2] = {-1, -1};
volatile sig_atomic_t endSignal = 0;  // the end signal that came, 0 for none
// Continued after a stop: the shell had the terminal meanwhile and may have
// turned its modes off (bracketed paste), which a resize leaves as they are.
volatile sig_atomic_t resumed = 0;
// Long enough to write the text that exists only in memory to a file, short
// enough that a program held up somewhere still ends when it is told to.
constexpr unsigned EndGraceSeconds = 10;

// The bytes that leave the terminal to the shell, prepared after every
// drawing so that a signal handler only has to write them. Two buffers:
// one is being filled while the handler may read the other.
struct LeavingBuffer {
  char bytes[48];
  std::size_t length;
};
LeavingBuffer leaving[2]{};
volatile sig_atomic_t leavingIndex = 0;

TerminalConsole* active = nullptr;
std::terminate_handler previousTerminate = nullptr;

void PrepareLeaving(int lastRow, const TerminalTraits& traits) {
  std::string bytes = LeavingBytes(lastRow, traits);
  int next = 1 - leavingIndex;
  bytes.copy(leaving[next].bytes, sizeof leaving[next].bytes);
  leaving[next].length = std::min(bytes.size(), sizeof leaving[next].bytes);
  leavingIndex = next;
}

void WriteLeavingBytes() {
  const LeavingBuffer& buffer = leaving[leavingIndex];
  [[maybe_unused]] ssize_t n = write(STDOUT_FILENO, buffer.bytes, buffer.length);
}

void Wake() {
  char byte = 'w';
  [[maybe_unused]] ssize_t n = write(wakePipe[1], &byte, 1);
}

void OnResize(int) {
  int savedErrno = errno;
  Wake();
  errno = savedErrno;
}

// SIGTERM, SIGHUP and the like: noted, and the key wait woken, so that the
// program ends in its own time, with the text that exists only in memory
// written to a file. Should it not get there, the grace alarm ends it.
void OnEndSignal(int signalNumber) {
  int savedErrno = errno;
  if (endSignal == 0) {
    endSignal = signalNumber;
    alarm(EndGraceSeconds);
  }
  Wake();
  errno = savedErrno;
}

void LeaveRawMode() {
  if (rawMode) {
    tcsetattr(STDIN_FILENO, TCSANOW, &original);
    WriteLeavingBytes();
    rawMode = 0;
  }
}

// The grace alarm of an end signal. An alarm with no end signal before it
// (kill -ALRM, a timeout) is an end signal itself.
void OnAlarm(int signalNumber) {
  if (endSignal == 0) {
    OnEndSignal(signalNumber);
    return;
  }
  LeaveRawMode();
  _exit(128 + endSignal);
}

// What took each fault signal before us: the default action, or a
// sanitizer's report.
struct sigaction faultPrevious[NSIG]{};

// A fault (or the signal of one, sent by kill): the text that exists only in
// memory goes to a rescue file, the terminal back to the shell as it was,
// then the signal goes on to what took it before (the default action, which
// dumps core, or a sanitizer's report).
void OnFault(int signalNumber) {
  const char* rescuedTo = WriteRescueOnFault(signalNumber);
  const bool wasRaw = rawMode;
  LeaveRawMode();
  if (wasRaw || rescuedTo) WriteFaultNote(rescuedTo);
  sigaction(signalNumber, &faultPrevious[signalNumber], nullptr);
  raise(signalNumber);
}

// SIGTSTP: the terminal goes back to the shell as it was before the start,
// then the program stops; when it is continued, raw mode again and a wake-up
// that paints the whole screen anew.
void OnSuspend(int) {
  int savedErrno = errno;
  if (rawMode) {
    tcsetattr(STDIN_FILENO, TCSANOW, &original);
    WriteLeavingBytes();
  }
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &stop, &ours);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);
  // Continued.
  sigprocmask(SIG_BLOCK, &tstp, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  if (rawMode) tcsetattr(STDIN_FILENO, TCSANOW, &rawSettings);
  resumed = 1;
  Wake();
  errno = savedErrno;
}

// Continued after a stop that did not pass through SIGTSTP (SIGSTOP): the
// screen may have been drawn over meanwhile.
void OnContinue(int) {
  int savedErrno = errno;
  resumed = 1;
  Wake();
  errno = savedErrno;
}

void RestoreActive() {
  if (active) active->Restore();
}

[[noreturn]] void OnTerminate() {
  RestoreActive();
  if (previousTerminate) previousTerminate();
  std::abort();
}

// The signals whose default action ends the program (SIGALRM, SIGPIPE and
// the faults aside): each ends it as a hang-up does. SIGTRAP and SIGSYS,
// from a debugger or a system-call filter, too: the program can go on to
// its own end after them.
constexpr int EndSignals[] = {SIGTERM, SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1,   SIGUSR2, SIGPWR,
                              SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSTKFLT, SIGTRAP, SIGSYS};
constexpr int FaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The real-time signals end a program too; their numbers are known only at run time.
template <typename Each>
void ForEachEndSignal(Each each) {
  for (int s : EndSignals) each(s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) each(s);
}

// Kept out while the terminal state changes hands or a drawing is written,
// so that no signal leaves the terminal between two states.
sigset_t TerminalSignals() {
  sigset_t set;
  sigemptyset(&set);
  ForEachEndSignal([&set](int s) { sigaddset(&set, s); });
  sigaddset(&set, SIGTSTP);
  sigaddset(&set, SIGALRM);
  return set;
}

// A signal ignored at start (nohup) stays ignored. One that is blocked
// meanwhile (EndSignalsBlocked) takes one call, not two, for each of the
// fifty or so: the handler goes in and tells what was there, and an ignored
// signal is ignored again before the block ends, so none is handled meanwhile.
void InstallHandler(int signalNumber, void (*handler)(int), int flags, bool blocked = false) {
  struct sigaction current {};
  if (!blocked && sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  if (!blocked) {
    sigaction(signalNumber, &action, nullptr);
  } else if (sigaction(signalNumber, &action, &current) == 0 && current.sa_handler == SIG_IGN) {
    sigaction(signalNumber, &current, nullptr);
  }
}

// A stack of its own for the fault handler, so that a stack overflow is
// rescued too; one a sanitizer set up already serves as well.
void EnsureSignalStack() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
  static char stack[64 * 1024];
  stack_t ours{};
  ours.ss_sp = stack;
  ours.ss_size = sizeof stack;
  sigaltstack(&ours, nullptr);
}

// Once: a second time would take our own handler for what came before it.
void InstallFaultHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  EnsureSignalStack();
  for (int s : FaultSignals) {
    struct sigaction current {};
    if (sigaction(s, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnFault;
    action.sa_flags = SA_ONSTACK;
    // Every other signal waits: an end signal's handler must not run on top of a fault's.
    sigfillset(&action.sa_mask);
    sigaction(s, &action, &faultPrevious[s]);
  }
}

class EndSignalsBlocked {
 public:
  EndSignalsBlocked() {
    const sigset_t set = TerminalSignals();
    sigprocmask(SIG_BLOCK, &set, &saved_);
  }
  ~EndSignalsBlocked() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  EndSignalsBlocked(const EndSignalsBlocked&) = delete;
  EndSignalsBlocked& operator=(const EndSignalsBlocked&) = delete;

 private:
  sigset_t saved_;
};

bool WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      poll(&out, 1, -1);
    } else if (n < 0 && errno != EINTR) {
      return false;
    }
  }
  return true;
}

// GNU screen takes the picture questions for its own terminal, or passes
// the answers of the terminal behind it, which cannot show what we draw
// through it: no questions there (mosh is found at the start, see Start).
bool GraphicsQueriesAnswerTruly() {
  return !EnvironmentVariable("TERM").starts_with("screen") && EnvironmentVariable("STY").empty();
}

// The name the program was started by, for the lines it writes before its screen.
std::string programName = "formix";

// Before raw mode there is nothing to restore and no screen to report on.
[[noreturn]] void FailSetUp(const char* what) {
  std::fprintf(stderr, "%s: cannot set up the terminal: %s: %s\n", programName.c_str(), what, std::strerror(errno));
  std::exit(1);
}

long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

}  // namespace

void EndIfSignalled() {
  if (endSignal != 0) throw ProgramEnd{128 + endSignal};
}

namespace {

// The terminal failed or reached its end: it went away, and waiting on would
// loop. A hang-up signal comes with a closed terminal, a moment later than
// the read may see it: the end is the hang-up's then.
[[noreturn]] void TerminalFailed(int error, std::string_view operation) {
  constexpr long HangUpWaitMs = 200;
  for (const long until = NowMs() + HangUpWaitMs; endSignal == 0 && NowMs() < until;) {
    pollfd wake{wakePipe[0], POLLIN, 0};
    if (poll(&wake, 1, static_cast<int>(until - NowMs())) > 0) {
      char drain[64];
      while (read(wakePipe[0], drain, sizeof drain) > 0) {
      }
    }
  }
  EndIfSignalled();
  FailIo(error, operation);
}

}  // namespace

bool TerminalConsole::Available() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

TerminalConsole& TerminalConsole::OfThisProcess() {
  static TerminalConsole terminal;
  return terminal;
}

void TerminalConsole::Start(std::string_view program) {
  if (rawMode) return;
  programName = program;
  const TerminalSetting setting = CurrentTerminalSetting();
  const TerminalDescription description = DescribeTerminal(setting);
  if (!description.addressable) {
    std::fprintf(stderr,
                 "%s: the terminal (TERM=%s) cannot place the cursor, which every screen of formix needs; "
                 "start it in a terminal window or on a console, with TERM naming that terminal\n",
                 programName.c_str(), setting.term.c_str());
    std::exit(1);
  }
  traits_ = description.traits;
  if (tcgetattr(STDIN_FILENO, &original) != 0) FailSetUp("reading its settings");
  termios raw = original;
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | BRKINT | INPCK | ISTRIP);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  // Output keeps the usual line-feed mapping, and nothing else: the drawing
  // counts on a line feed starting the next row, and what a printer command
  // writes to the terminal meanwhile still shows line by line.
  raw.c_oflag |= OPOST | ONLCR;
  raw.c_oflag &= ~static_cast<tcflag_t>(OCRNL | ONOCR | ONLRET);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) FailSetUp("creating a pipe");
  {
    EndSignalsBlocked blocked;
    if (tcsetattr(STDIN_FILENO, TCSADRAIN, &raw) != 0) FailSetUp("entering raw mode");
    rawSettings = raw;
    rawMode = 1;
    traits_.newlineReturns = true;
    PrepareLeaving(1, traits_);
    // Without SA_RESTART: a wait for a slow printer ends when a signal comes.
    constexpr bool Blocked = true;
    ForEachEndSignal([](int s) { InstallHandler(s, OnEndSignal, 0, Blocked); });
    InstallHandler(SIGALRM, OnAlarm, 0, Blocked);
    InstallFaultHandlers();
    InstallHandler(SIGTSTP, OnSuspend, SA_RESTART, Blocked);
  }
  InstallHandler(SIGWINCH, OnResize, SA_RESTART);
  InstallHandler(SIGCONT, OnContinue, SA_RESTART);
  if (!active) {
    std::atexit(RestoreActive);
    previousTerminate = std::set_terminate(OnTerminate);
  }
  active = this;
  shown_ = ShownScreen{};
  pasteMarksDue_ = true;
  input_.clear();
  keys_.clear();
  if (traits_.repeats) AskWhetherRepeats();
  CheckSize();
}

// mosh declares itself an xterm but repeats nothing on REP, and shows the
// letters of the line-drawing set in UTF-8. Its environment variables do not
// pass through ssh, and inside tmux the terminal is tmux, which does both
// itself: so the terminal itself is asked, once, at the start. A blank on
// row 2, REP, then a cursor position report: a terminal that repeats answers
// column 3, one that ignores REP column 2. One that declares REP and does not
// perform it does not match its entry in other ways either, so the line set
// goes too. The program does not wait for the answer: the first screen,
// which clears what the question wrote, and those after it are drawn without
// either until the answer comes, and it is taken from the input among the
// keys (see Decode). Asked before the first screen is made, the question
// is on its way meanwhile. On row 2 the answer is no key: F3 with Shift or
// Alt comes as a report of row 1.
void TerminalConsole::AskWhetherRepeats() {
  lineDrawingIfRepeats_ = traits_.lineDrawing;
  traits_.repeats = traits_.lineDrawing = false;
  if (!WriteAll("\x1b[2;1H \x1b[b\x1b[6n")) return;
  positionReportDue_ = true;
  positionAskedMs_ = NowMs();
}

void TerminalConsole::TakeRepeatAnswer(int column) {
  positionReportDue_ = false;
  if (column != 3) {
    // mosh: no picture questions either.
    graphicsAsked_ = true;
    return;
  }
  traits_.repeats = true;
  traits_.lineDrawing = lineDrawingIfRepeats_;
  // A line set that needs preparing is prepared by a whole painting.
  if (traits_.lineDrawing && !traits_.lineSetUp.empty()) shown_.painted = false;
  PrepareLeaving(LastRowWritten(shown_), traits_);
}

// The answer to the start's question, waited for until the time-out after
// it was asked; false when none came by then (mosh, or a link too slow to
// answer). Wanted before a question whose answer depends on it (the
// pictures), and before the terminal goes back to the shell, on whose
// command line it would land. An answer that comes later is still taken.
bool TerminalConsole::AwaitRepeatAnswer() {
  constexpr int AnswerMs = 300;
  const long until = positionAskedMs_ + AnswerMs;
  for (;;) {
    if (const std::optional<int> column = TakePositionReport()) {
      TakeRepeatAnswer(*column);
      return true;
    }
    const long left = until - NowMs();
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (left <= 0 || poll(&in, 1, static_cast<int>(left)) <= 0 || !(in.revents & POLLIN)) return false;
    // A terminal gone is found by the next read of the keys, if any comes.
    char buffer[256];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) return false;
    input_.append(buffer, static_cast<std::size_t>(n));
  }
}

// The first cursor position report (ESC [ row ; column R) of a row other
// than 1 in what was read, taken out of it: the column it gives.
std::optional<int> TerminalConsole::TakePositionReport() {
  for (std::size_t at = input_.find("\x1b["); at != std::string::npos; at = input_.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    int numbers = 1, row = 0, column = 0;
    while (end < input_.size() && ((input_[end] >= '0' && input_[end] <= '9') || input_[end] == ';')) {
      if (input_[end] == ';') {
        ++numbers;
      } else {
        int& number = numbers == 1 ? row : column;
        number = std::min(number * 10 + (input_[end] - '0'), 100000);
      }
      ++end;
    }
    if (end < input_.size() && input_[end] == 'R' && numbers == 2 && row != 1) {
      input_.erase(at, end + 1 - at);
      return column;
    }
  }
  return std::nullopt;
}

void TerminalConsole::Restore() {
  if (!rawMode) return;
  if (positionReportDue_) AwaitRepeatAnswer();
  TakeResizes();
  if (!outputFailed_ && tooSmall_) {
    // The last screen cannot be drawn: its text stays behind instead of the notice.
    std::string text = PlainScreen(Screen(), traits_);
    WriteAll(text);
    const int written = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    PrepareLeaving(std::max(1, std::min(written, traits_.rows - 1)), traits_);
  } else if (!outputFailed_) {
    Flush(Screen());
  }
  EndSignalsBlocked blocked;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &original);
  WriteLeavingBytes();
  rawMode = 0;
}

void TerminalConsole::CheckSize() {
  winsize size{};
  bool known = ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0;
  tooSmall_ = known && (size.ws_col < ScreenColumns || size.ws_row < MinimumRows);
  traits_.columns = known ? size.ws_col : 0;
  traits_.rows = known ? size.ws_row : 0;
  // A resize may have moved or cleared what the terminal showed: paint anew.
  shown_.painted = false;
  if (tooSmall_) {
    if (!WriteAll(SizeNotice(size.ws_col, size.ws_row, offerExit_))) outputFailed_ = true;
    PrepareLeaving(std::min<int>(size.ws_row, ScreenRows), traits_);
  }
}

bool TerminalConsole::AwaitFullSize() {
  TakeResizes();
  // 24 rows run the program too, but 25 show all of every screen.
  const bool shortOfRows = traits_.rows > 0 && traits_.rows < ScreenRows;
  if (!tooSmall_ && !shortOfRows) return true;
  if (!WriteAll(ResizeRequest)) outputFailed_ = true;
  // The program runs in 24 rows at once; should the terminal grow, its
  // SIGWINCH paints the screen again.
  if (!tooSmall_) return true;
  // A terminal that honours the request answers with SIGWINCH.
  pollfd answer{wakePipe[0], POLLIN, 0};
  poll(&answer, 1, ResizeAnswerMs);
  offerExit_ = true;
  exitAsked_ = false;
  CheckSize();
  while (tooSmall_ && !exitAsked_) WaitForKeys();
  offerExit_ = false;
  return !exitAsked_;
}

void TerminalConsole::RefuseKeys() {
  bool refused = false;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const std::uint8_t* byte = std::get_if<std::uint8_t>(&keys_[i]);
    if (!byte) {
      refused = true;  // a paste
      continue;
    }
    const std::uint8_t key = *byte;
    if (key == 0) {
      ++i;  // an extended key: its scan code is no letter
      refused = true;
    } else if (offerExit_ && (key == 'X' || key == 'x')) {
      exitAsked_ = true;
    } else {
      refused = true;
    }
  }
  keys_.clear();
  refused = refused || refusedCharacter_;
  refusedCharacter_ = false;
  if (refused && !exitAsked_ && !WriteAll("\a")) outputFailed_ = true;
}

void TerminalConsole::TakeResizes() {
  char drain[64];
  bool resized = false;
  while (read(wakePipe[0], drain, sizeof drain) > 0) resized = true;
  if (resized) CheckSize();
}

bool TerminalConsole::Flush(const ScreenModel& screen, std::string_view extra) {
  TakeResizes();
  if (tooSmall_) return WriteAll(extra);
  Drawing drawing = DrawScreen(shown_, screen, traits_);
  if (!drawing.bytes.empty()) drawnSinceBeep_ = true;
  // The paste marks are asked for at the start and again after a stop.
  if (resumed) {
    resumed = 0;
    pasteMarksDue_ = true;
  }
  if (pasteMarksDue_) {
    drawing.bytes.insert(0, PasteMarksOn);
    pasteMarksDue_ = false;
  }
  drawing.bytes += extra;
  if (!drawing.bytes.empty()) {
    // A suspension in the middle of an escape sequence would garble the shell's line.
    EndSignalsBlocked blocked;
    if (!WriteAll(drawing.bytes)) return false;
  }
  shown_ = drawing.shown;
  PrepareLeaving(LastRowWritten(shown_), traits_);
  return true;
}

void TerminalConsole::Show(const ScreenModel& screen) {
  if (outputFailed_) return;
  if (!Flush(screen)) {
    outputFailed_ = true;
    TerminalFailed(errno, "writing the screen");
  }
}

// The bell goes with the screen as it stands, the cursor where the caller
// put it, and the program goes on at once: the terminal sounds the tone, and
// keys typed meanwhile are taken as they come. A burst of refused keys, with
// nothing shown between them, rings once for the tone's 200 ms.
void TerminalConsole::Beep(const ScreenModel& screen) {
  const long now = NowMs();
  const bool sounding = toneEndsMs_ > now && !drawnSinceBeep_;
  if (!outputFailed_ && !Flush(screen, sounding ? "" : "\a")) {
    outputFailed_ = true;
    TerminalFailed(errno, "writing the screen");
  }
  drawnSinceBeep_ = false;
  if (!sounding) toneEndsMs_ = now + BeepMs;
}

Input TerminalConsole::ReadInput(const ScreenModel& screen) {
  for (;;) {
    if (refusedCharacter_) {
      refusedCharacter_ = false;
      Beep(screen);
    }
    if (!keys_.empty()) break;
    Show(screen);
    WaitForKeys();
  }
  Input input = std::move(keys_.front());
  keys_.pop_front();
  return input;
}

// A prompt of one line takes a paste's first line as if typed, and rings for the rest.
std::uint8_t TerminalConsole::ReadKey(const ScreenModel& screen) {
  for (;;) {
    Input input = ReadInput(screen);
    if (const std::uint8_t* key = std::get_if<std::uint8_t>(&input)) return *key;
    // No prompt takes more than a line of the screen; a longer first line is cut there.
    constexpr std::size_t PromptLineLimit = 255;
    const Paste& paste = std::get<Paste>(input);
    const std::string_view line = paste.FirstLine().substr(0, PromptLineLimit);
    for (auto c = line.rbegin(); c != line.rend(); ++c) keys_.push_front(static_cast<std::uint8_t>(*c));
    if (paste.HasMoreThanOneLine() || paste.refused > 0 || line.size() < paste.FirstLine().size()) {
      refusedCharacter_ = true;
    }
  }
}

// What the terminal holds unread goes as well as what was read but not yet taken.
void TerminalConsole::DiscardPendingKeys() {
  // The answer to the start's question may be among it, and is kept.
  if (positionReportDue_) {
    for (pollfd in{STDIN_FILENO, POLLIN, 0}; poll(&in, 1, 0) > 0 && (in.revents & POLLIN);) ReadInput();
    if (const std::optional<int> column = TakePositionReport()) TakeRepeatAnswer(*column);
  }
  tcflush(STDIN_FILENO, TCIFLUSH);
  input_.clear();
  keys_.clear();
  refusedCharacter_ = false;
}

// Waits for input, a resize, the end of the Esc timeout, `extra` (when
// given; its revents tell what came) or `timeoutMs` (-1: no limit). While the
// terminal is too small, keys are refused: what they would do could not be seen.
void TerminalConsole::WaitForKeys(pollfd* extra, int timeoutMs) {
  EndIfSignalled();
  pollfd fds[3] = {{STDIN_FILENO, POLLIN, 0}, {wakePipe[0], POLLIN, 0}, extra ? *extra : pollfd{-1, 0, 0}};
  bool sequencePending = !input_.empty() && !tooSmall_;
  const int pending = PendingTimeoutMs();
  const int wait = !sequencePending ? timeoutMs : timeoutMs < 0 ? pending : std::min(timeoutMs, pending);
  int ready = poll(fds, 3, wait);
  EndIfSignalled();
  if (ready < 0) {
    if (errno == EINTR) return;
    TerminalFailed(errno, "reading the keyboard");
  }
  if (extra) extra->revents = fds[2].revents;
  if (fds[1].revents & POLLIN) {
    TakeResizes();
    return;
  }
  if (ready == 0) {
    if (sequencePending) Decode(true);
    return;
  }
  if (fds[0].revents & POLLNVAL) TerminalFailed(EBADF, "reading the keyboard");
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    ReadInput();
    Decode(tooSmall_);
    if (tooSmall_) RefuseKeys();
  }
}

WaitEnd TerminalConsole::WaitForKeyOr(const ScreenModel& screen, int fd, short events, int timeoutMs) {
  const long until = timeoutMs < 0 ? -1 : NowMs() + timeoutMs;
  for (;;) {
    if (!keys_.empty()) return WaitEnd::Key;
    Show(screen);
    const long left = until < 0 ? -1 : std::max(0L, until - NowMs());
    pollfd watched{fd, events, 0};
    WaitForKeys(&watched, static_cast<int>(left));
    if (watched.revents != 0) return WaitEnd::Ready;
    if (keys_.empty() && until >= 0 && NowMs() >= until) return WaitEnd::TimedOut;
  }
}

// End of file or an error: the terminal went away, and waiting on would loop.
void TerminalConsole::ReadInput() {
  char buffer[256];
  ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
  if (n == 0) TerminalFailed(EIO, "reading the keyboard");
  if (n < 0) {
    if (errno == EINTR || errno == EAGAIN) return;
    TerminalFailed(errno, "reading the keyboard");
  }
  input_.append(buffer, static_cast<std::size_t>(n));
  // A paste without end: what goes beyond the limit is dropped, all but
  // what may be the start of the end mark.
  if (input_.size() > PasteLimit && input_.starts_with(PasteStart) &&
      input_.find(PasteEnd) == std::string::npos) {
    input_.erase(PasteLimit, input_.size() - PasteLimit - (PasteEnd.size() - 1));
  }
}

int TerminalConsole::PendingTimeoutMs() const {
  return input_.starts_with(PasteStart) ? PasteTimeoutMs : EscTimeoutMs;
}

PictureSupport TerminalConsole::Pictures() {
  if (!graphicsAsked_ && positionReportDue_ && !AwaitRepeatAnswer()) graphicsAsked_ = true;
  if (!graphicsAsked_ && !tooSmall_ && GraphicsQueriesAnswerTruly()) {
    graphicsAsked_ = true;
    if (!WriteAll(GraphicsQuery())) TerminalFailed(errno, "writing the screen");
    // A terminal that knows none of the questions may show some of their bytes.
    shown_.painted = false;
    for (const long until = NowMs() + GraphicsAnswerMs; !graphicsAnswers_.complete && NowMs() < until;) {
      pollfd in{STDIN_FILENO, POLLIN, 0};
      const int ready = poll(&in, 1, static_cast<int>(std::max(0L, until - NowMs())));
      if (ready < 0 && errno != EINTR) TerminalFailed(errno, "reading the keyboard");
      if (ready > 0) {
        ReadInput();
        TakeGraphicsAnswers(input_, graphicsAnswers_);
      }
    }
  }
  graphicsAsked_ = true;
  TakeResizes();
  PictureSupport support;
  if (!graphicsAnswers_.complete) return support;
  support.columns = traits_.columns;
  support.rows = traits_.rows;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0 && size.ws_xpixel > 0 &&
      size.ws_ypixel > 0) {
    support.cellWidth = size.ws_xpixel / size.ws_col;
    support.cellHeight = size.ws_ypixel / size.ws_row;
  } else {
    support.cellWidth = graphicsAnswers_.cellWidth;
    support.cellHeight = graphicsAnswers_.cellHeight;
  }
  if (graphicsAnswers_.kitty) {
    support.protocol = PictureProtocol::Kitty;
  } else if (graphicsAnswers_.sixel) {
    support.protocol = PictureProtocol::Sixel;
  }
  return support;
}

void TerminalConsole::ShowPicture(const ScreenModel& screen, const Picture& picture, const PictureEncoders& encoders,
                                  int column, int row) {
  Show(screen);
  if (outputFailed_ || tooSmall_) return;
  const PictureSupport support = Pictures();
  auto at = [](int c, int r) { return "\x1b[" + std::to_string(r) + ";" + std::to_string(c) + "H"; };
  std::string bytes = at(column, row);
  if (support.protocol == PictureProtocol::Kitty && encoders.kitty) {
    if (kittyShown_) bytes = KittyDelete(KittyPictureId) + bytes;
    bytes += encoders.kitty(picture, KittyPictureId);
    kittyShown_ = true;
  } else if (support.protocol == PictureProtocol::Sixel && encoders.sixel) {
    bytes += encoders.sixel(picture);
  }
  // Where a sixel image leaves the cursor is the terminal's own: back to
  // where the drawing knows it.
  shown_.cursorColumn = std::max(shown_.cursorColumn, 1);
  bytes += at(shown_.cursorColumn, shown_.cursorRow);
  {
    EndSignalsBlocked blocked;
    if (!WriteAll(bytes)) {
      outputFailed_ = true;
      TerminalFailed(errno, "writing the screen");
    }
  }
}

int TerminalConsole::ShownRows() {
  TakeResizes();
  return traits_.rows == ScreenRows - 1 ? ScreenRows - 1 : ScreenRows;
}

void TerminalConsole::RemovePictures() {
  if (kittyShown_ && !outputFailed_ && !WriteAll(KittyDelete(KittyPictureId))) outputFailed_ = true;
  kittyShown_ = false;
  shown_.painted = false;
}

void TerminalConsole::Decode(bool inputIsIdle) {
  if (positionReportDue_) {
    if (const std::optional<int> column = TakePositionReport()) TakeRepeatAnswer(*column);
  }
  // An answer may come after the wait for it ended; it is no key either.
  if (graphicsAsked_) TakeGraphicsAnswers(input_, graphicsAnswers_);
  for (;;) {
    KeyDecoding decoded = DecodeKeys(input_, inputIsIdle);
    input_.erase(0, decoded.consumed);
    if (decoded.refused > 0) refusedCharacter_ = true;
    for (char key : decoded.keys) keys_.emplace_back(static_cast<std::uint8_t>(key));
    if (!decoded.paste) break;
    keys_.emplace_back(std::move(*decoded.paste));
  }
}

}  // namespace formix::platform
