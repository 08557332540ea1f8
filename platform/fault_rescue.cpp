/*
 * Keeps the unsaved text ready in memory and puts it into a new file when a fault strikes.
 * PrepareRescueText fills the spare buffer and then points preparedIndex at it, while
 * WriteRescueOnFault reads the buffer which that index names and tries rescuePaths in turn. The
 * path it returns is meant for WriteFaultNote, which prints it.
 */
#include "platform/fault_rescue.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace formix::platform {
namespace {

std::vector<std::string> rescuePaths;

// Two buffers: one is filled while a handler may read the other.
std::string prepared[2];
volatile sig_atomic_t preparedIndex = 0;

const char* FaultName(int signalNumber) {
  switch (signalNumber) {
    case SIGSEGV: return "SIGSEGV, a bad memory access";
    case SIGBUS: return "SIGBUS, a bad memory access";
    case SIGFPE: return "SIGFPE, an arithmetic fault";
    case SIGILL: return "SIGILL, an illegal instruction";
    case SIGABRT: return "SIGABRT, an abort";
    default: return "a fault";
  }
}

// write() until all is out or it fails; errno is the handler's to keep.
bool WriteAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // A short write goes on from where it stopped: 4 of 10 bytes taken leaves 6.
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteText(int fd, const char* text) { return WriteAll(fd, text, std::strlen(text)); }

}  // namespace

void PrepareRescuePaths(const std::vector<std::string>& paths) { rescuePaths = paths; }

void PrepareRescueText(std::string_view text) {
  const int next = 1 - preparedIndex;
  if (prepared[preparedIndex] == text) return;
  prepared[next].assign(text);
  // Switched last, so a fault during the assign still finds the earlier text whole.
  preparedIndex = next;
}

const char* WriteRescueOnFault(int signalNumber) {
  const int savedErrno = errno;
  const std::string& text = prepared[preparedIndex];
  const char* rescued = nullptr;
  if (text.empty()) return rescued;
  for (const std::string& path : rescuePaths) {
    // With O_EXCL an existing file or link makes the open fail, and the next path is tried.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) continue;
    const bool written = WriteText(fd, ".. FORMIX FAILED (") && WriteText(fd, FaultName(signalNumber)) &&
                         WriteText(fd, "): THE TEXT BELOW IS WHAT IT HELD UNSAVED\r\n") &&
                         WriteAll(fd, text.data(), text.size()) && fsync(fd) == 0;
    close(fd);
    if (!written) {
      // A partial file is removed, so a returned name holds the whole text, synced.
      unlink(path.c_str());
      continue;
    }
    // Points into rescuePaths, so it holds only until that list is changed.
    rescued = path.c_str();
    break;
  }
  errno = savedErrno;
  return rescued;
}

void WriteFaultNote(const char* rescuedTo) {
  const int savedErrno = errno;
  WriteText(STDERR_FILENO, "formix: the program failed");
  if (rescuedTo) {
    WriteText(STDERR_FILENO, "; the unsaved text is in ");
    WriteText(STDERR_FILENO, rescuedTo);
  }
  WriteText(STDERR_FILENO, "\n");
  errno = savedErrno;
}

}  // namespace formix::platform
