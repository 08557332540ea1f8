#include "platform/printer_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <optional>
#include <utility>

#include "platform/console.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/network_printer.h"
#include "platform/program_end.h"

namespace formix::platform {
namespace {

enum class Target { File, Command, Socket };

}  // namespace

struct PrinterChannel::Printer {
  Target target = Target::File;
  std::string where;     // absolute file path, command line or printer address
  PrinterAddress address;
  int fd = -1;           // open file or pipe, -1 until the first byte
  pid_t child = -1;
  int childStatus = 0;
  std::string pending;   // written but not yet sent
  bool broken = false;   // failed and reported: from now on bytes are dropped
  PrinterWait* wait = nullptr;
};

namespace {

using Printer = PrinterChannel::Printer;

// After a failure the channel lets go of the device and the command, so that
// the end of the run has nothing left to report.
void LetGo(Printer& printer) {
  printer.broken = true;
  printer.pending.clear();
  if (printer.fd >= 0) ::close(std::exchange(printer.fd, -1));
  if (printer.child > 0 && waitpid(printer.child, nullptr, WNOHANG) == printer.child) printer.child = -1;
}

// Every failure of the channel is reported once, here.
[[noreturn]] void Fail(Printer& printer, int error, const std::string& operation) {
  LetGo(printer);
  FailIo(error, operation);
}

// The network printer reports its own failures; they count as the channel's.
template <typename Work>
void Reporting(Printer& printer, Work work) {
  try {
    work();
  } catch (const ProgramEnd&) {
    LetGo(printer);
    throw;
  }
}

// Writes never block: a printer that takes no bytes is waited for with the
// keyboard watched (StallWatch).
void MakeNonBlocking(Printer& printer) {
  const int flags = fcntl(printer.fd, F_GETFL);
  if (flags < 0 || fcntl(printer.fd, F_SETFL, flags | O_NONBLOCK) != 0) {
    Fail(printer, errno, "opening the printer " + printer.where);
  }
}

bool IsFifo(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

void OpenFile(Printer& printer) {
  // Without O_NONBLOCK, a FIFO that nobody reads would hold the open for ever.
  printer.fd = ::open(printer.where.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (printer.fd >= 0) return;
  const int error = errno;
  if (error == ENXIO && IsFifo(printer.where)) {
    LetGo(printer);
    FailIo(error, "no reader on the printer FIFO", "opening the printer " + printer.where);
  }
  Fail(printer, error, "opening the printer " + printer.where);
}

void Open(Printer& printer) {
  if (printer.target == Target::Socket) {
    if (printer.address.host.empty()) Fail(printer, EINVAL, "opening the printer " + printer.where);
    Reporting(printer, [&] { printer.fd = ConnectToPrinter(printer.address, printer.where); });
    MakeNonBlocking(printer);
    return;
  }
  if (printer.target == Target::File) {
    OpenFile(printer);
    return;
  }
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) Fail(printer, errno, "starting the printer command");
  pid_t pid = fork();
  if (pid < 0) {
    int error = errno;
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    Fail(printer, error, "starting the printer command");
  }
  if (pid == 0) {
    dup2(pipeFds[0], STDIN_FILENO);
    // The command must not draw on the operator's screen.
    int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    signal(SIGPIPE, SIG_DFL);
    execl("/bin/sh", "sh", "-c", printer.where.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ::close(pipeFds[0]);
  printer.fd = pipeFds[1];
  printer.child = pid;
  MakeNonBlocking(printer);
}

// A printer command that has ended can take no more bytes; writing on would
// only lose them.
bool CommandHasEnded(Printer& printer) {
  if (printer.child <= 0) return false;
  int status = 0;
  pid_t done = waitpid(printer.child, &status, WNOHANG);
  if (done != printer.child) return false;
  printer.child = -1;
  printer.childStatus = status;
  return true;
}

// A command that has closed its input is as a rule ending: a moment to learn
// how it ended, so that its own failure is what the operator reads.
bool CommandEnds(Printer& printer) {
  for (int tries = 0; tries < 20; ++tries) {
    if (CommandHasEnded(printer)) return true;
    usleep(10000);
  }
  return false;
}

bool Succeeded(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

[[noreturn]] void FailCommandGone(Printer& printer) { Fail(printer, EPIPE, "writing to the printer command " + printer.where); }

[[noreturn]] void FailCommandStatus(Printer& printer, int status) {
  std::string how = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                      : "signal " + std::to_string(WTERMSIG(status));
  Fail(printer, EIO, "printer command failed (" + how + "): " + printer.where);
}

// A command that has ended is reported by how it ended: with a failure of
// its own, or, having ended well, with bytes it never read.
[[noreturn]] void FailCommandEnded(Printer& printer) {
  if (!Succeeded(printer.childStatus)) FailCommandStatus(printer, printer.childStatus);
  FailCommandGone(printer);
}

long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

constexpr int LookAgainMs = 10;

// How long the printer has taken nothing, with the keyboard watched
// meanwhile. Keys typed before it stalls are dropped; once it has taken
// nothing for PrinterStallSeconds the operator is told, and a key that ends
// the wait ends the run as a printer failure. A printer that takes bytes
// again goes on as if nothing had happened.
class StallWatch {
 public:
  explicit StallWatch(Printer& printer) : printer_(printer), stallAt_(StallTime()) {}

  // The printer took bytes: the clock starts again.
  void Progress() {
    if (stalled_ && printer_.wait) printer_.wait->Resumed();
    stalled_ = false;
    stallAt_ = StallTime();
  }

  // One wait for `fd` (-1: none) to be ready for `events`, a key, or
  // `timeoutMs` (-1: no limit), cut short where the printer stalls.
  WaitEnd Wait(int fd, short events, int timeoutMs) {
    const int untilStall = static_cast<int>(std::max(0L, stallAt_ - NowMs()));
    const int timeout = stalled_ ? timeoutMs : timeoutMs < 0 ? untilStall : std::min(timeoutMs, untilStall);
    const WaitEnd end = WaitForKeyOr(fd, events, timeout);
    EndIfSignalled();
    if (end == WaitEnd::Key) {
      const Key key = ReadKey();
      if (stalled_ && printer_.wait && !printer_.wait->KeepWaiting(key)) {
        LetGo(printer_);
        FailIo(ETIMEDOUT, "printer not accepting data", "waiting for the printer " + printer_.where);
      }
    }
    if (!stalled_ && NowMs() >= stallAt_) {
      stalled_ = true;
      if (printer_.wait) printer_.wait->Stalled();
    }
    return end;
  }

 private:
  static long StallTime() { return NowMs() + PrinterStallSeconds * 1000L; }

  Printer& printer_;
  long stallAt_;
  bool stalled_ = false;
};

void SendPending(Printer& printer) {
  if (printer.pending.empty()) return;
  if (printer.fd < 0) {
    Open(printer);
  } else if (printer.target == Target::Command && (printer.child < 0 || CommandHasEnded(printer))) {
    FailCommandEnded(printer);
  } else if (printer.target == Target::Socket) {
    Reporting(printer, [&] { CheckPrinterConnection(printer.fd, printer.where); });
  }
  std::size_t sent = 0;
  StallWatch watch(printer);
  // A device that says it is ready and still refuses (one without poll
  // support, such as a parallel port) is looked at again every 10 ms.
  bool refusedWhenReady = false;
  while (sent < printer.pending.size()) {
    ssize_t n = ::write(printer.fd, printer.pending.data() + sent, printer.pending.size() - sent);
    if (n < 0) {
      if (errno == EINTR) {
        EndIfSignalled();
        continue;
      }
      if (errno == EAGAIN) {
        const WaitEnd end =
            refusedWhenReady ? watch.Wait(-1, 0, LookAgainMs) : watch.Wait(printer.fd, POLLOUT, -1);
        refusedWhenReady = end == WaitEnd::Ready;
        continue;
      }
      int error = errno;
      if (error == EPIPE && printer.target == Target::Command && CommandEnds(printer)) FailCommandEnded(printer);
      Fail(printer, error, "writing to the printer");
    }
    sent += static_cast<std::size_t>(n);
    watch.Progress();
    refusedWhenReady = false;
  }
  printer.pending.clear();
}

// Until a printer command has read every byte it was sent, or has ended.
// True when it ended with bytes left unread.
bool AwaitCommandReading(Printer& printer) {
  StallWatch watch(printer);
  for (int before = -1;;) {
    int left = 0;
    if (ioctl(printer.fd, FIONREAD, &left) != 0 || left == 0) {
      watch.Progress();
      return false;
    }
    if (printer.child < 0 || CommandHasEnded(printer)) return true;
    // A command that reads slowly is taking its bytes.
    if (before >= 0 && left < before) watch.Progress();
    before = left;
    watch.Wait(-1, 0, LookAgainMs);
  }
}

// A page is sent when the command has taken it; a command that has ended
// with a failure by then is reported at that page, not at the next.
void AwaitCommand(Printer& printer) {
  if (printer.target != Target::Command || printer.fd < 0) return;
  const bool unread = AwaitCommandReading(printer);
  if (printer.child > 0) CommandHasEnded(printer);
  if (printer.child < 0 && (unread || !Succeeded(printer.childStatus))) FailCommandEnded(printer);
}

}  // namespace

PrinterChannel::PrinterChannel() : printer_(std::make_unique<Printer>()) {}

// A channel given up without Close (the run ended by a failure elsewhere)
// lets the device go and reports nothing more.
PrinterChannel::~PrinterChannel() { LetGo(*printer_); }

void PrinterChannel::Open() {
  // A command that has gone away must give an error on write, not kill us.
  signal(SIGPIPE, SIG_IGN);
  Printer& printer = *printer_;
  if (printer.fd >= 0) ::close(printer.fd);
  PrinterWait* const wait = printer.wait;
  printer = Printer{};
  printer.wait = wait;
  std::string value = EnvironmentVariable("FORMIX_LPT1");
  if (!value.empty() && value[0] == '|') {
    printer.target = Target::Command;
    printer.where = value.substr(1);
    return;
  }
  if (value.starts_with(NetworkPrinterScheme)) {
    std::optional<PrinterAddress> address = ParsePrinterAddress(value);
    // A typing error in the address is reported when the first byte is
    // printed, as a device that cannot be opened is.
    printer.target = Target::Socket;
    printer.where = value;
    if (address) printer.address = *address;
    return;
  }
  if (value.empty()) value = "LPT1.PRN";
  printer.target = Target::File;
  if (value[0] == '/') {
    printer.where = value;
    return;
  }
  const std::optional<std::string> here = CurrentDirectory();
  if (!here) FailIo(errno, "finding the current directory for the printer " + value);
  printer.where = *here + "/" + value;
}

void PrinterChannel::SetWait(PrinterWait* wait) { printer_->wait = wait; }

void PrinterChannel::Write(std::string_view bytes) {
  Printer& printer = *printer_;
  if (printer.broken) return;
  printer.pending.append(bytes);
  if (printer.pending.size() >= 4096) SendPending(printer);
}

// A failure is reported once; after it the channel only drops bytes.
void PrinterChannel::Flush() {
  Printer& printer = *printer_;
  if (printer.broken) return;
  SendPending(printer);
  AwaitCommand(printer);
}

void PrinterChannel::Close() {
  Printer& printer = *printer_;
  if (printer.broken) return;
  Flush();
  if (printer.fd < 0) return;
  if (printer.target == Target::Socket) {
    printer.broken = true;  // whatever the printer answers, it is answered once
    FinishPrinterConnection(std::exchange(printer.fd, -1), printer.where);
    return;
  }
  ::close(std::exchange(printer.fd, -1));
  if (printer.target != Target::Command) return;
  // A command that has taken every byte and does not end holds the run as
  // one that takes none does.
  StallWatch watch(printer);
  while (printer.child > 0 && !CommandHasEnded(printer)) watch.Wait(-1, 0, LookAgainMs);
  watch.Progress();
  if (!Succeeded(printer.childStatus)) FailCommandStatus(printer, printer.childStatus);
}

}  // namespace formix::platform
