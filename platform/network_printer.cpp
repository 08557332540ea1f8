#include "platform/network_printer.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <string>

#include "platform/program_end.h"

namespace formix::platform {
namespace {

using Clock = std::chrono::steady_clock;

// How long the end of a job waits for the printer to close its side. A
// printer that keeps the connection open longer has taken every byte and
// said nothing against it.
constexpr std::chrono::seconds PrinterFinishWait{30};

int MillisecondsUntil(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for `events` on `fd` until the deadline; false on time-out.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd wanted{fd, events, 0};
    int ready = poll(&wanted, 1, MillisecondsUntil(deadline));
    if (ready > 0) return true;
    if (ready == 0) return false;
    if (errno != EINTR) return true;  // the next call on fd reports the fault
  }
}

// A name lookup that a dead name server cannot hold past the deadline.
// A lookup that cannot be cancelled keeps its request: it is left behind.
struct Lookup {
  std::string host, port;
  addrinfo hints{};
  gaicb request{};
};

[[noreturn]] void FailLookup(int code, std::string_view uri) {
  std::string operation = "looking up ";
  operation += uri;
  if (code == EAI_SYSTEM) FailIo(errno, operation);
  if (code == EAI_MEMORY) FailIo(ENOMEM, operation);
  // The name is unknown or no name server answered: the host cannot be reached.
  FailIo(EHOSTUNREACH, gai_strerror(code), operation);
}

addrinfo* Resolve(const PrinterAddress& address, Clock::time_point deadline, std::string_view uri) {
  auto* lookup = new Lookup{address.host, address.port, {}, {}};
  lookup->hints.ai_socktype = SOCK_STREAM;
  lookup->hints.ai_flags = AI_ADDRCONFIG;
  lookup->request.ar_name = lookup->host.c_str();
  lookup->request.ar_service = lookup->port.c_str();
  lookup->request.ar_request = &lookup->hints;
  gaicb* list[] = {&lookup->request};
  int code = getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr);
  if (code != 0) {
    delete lookup;
    FailLookup(code, uri);
  }
  for (;;) {
    int left = MillisecondsUntil(deadline);
    timespec wait{left / 1000, (left % 1000) * 1000000L};
    code = gai_suspend(list, 1, &wait);
    if (code != EAI_INTR) break;
  }
  if (code == EAI_AGAIN && gai_error(&lookup->request) == EAI_INPROGRESS) {
    if (gai_cancel(&lookup->request) == EAI_CANCELED) delete lookup;
    FailIo(ETIMEDOUT, "looking up " + std::string(uri));
  }
  code = gai_error(&lookup->request);
  addrinfo* found = lookup->request.ar_result;
  delete lookup;
  if (code != 0) FailLookup(code, uri);
  return found;
}

// One address: the connected socket, or -1 with `error` set.
int TryConnect(const addrinfo& address, Clock::time_point deadline, int& error) {
  int fd = socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, address.ai_protocol);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  if (connect(fd, address.ai_addr, address.ai_addrlen) != 0) {
    error = errno;
    if (error == EINPROGRESS || error == EINTR) {
      if (!WaitFor(fd, POLLOUT, deadline)) {
        error = ETIMEDOUT;
      } else {
        socklen_t length = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
      }
    }
    if (error != 0) {
      ::close(fd);
      return -1;
    }
  }
  // From here on writes wait for the printer as they wait for a device.
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    error = errno;
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::optional<PrinterAddress> ParsePrinterAddress(std::string_view uri) {
  if (!uri.starts_with(NetworkPrinterScheme)) return std::nullopt;
  std::string_view rest = uri.substr(NetworkPrinterScheme.size());
  if (rest.ends_with('/')) rest.remove_suffix(1);
  PrinterAddress address;
  std::string_view port = DefaultPrinterPort;
  if (rest.starts_with('[')) {
    std::size_t close = rest.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    address.host = rest.substr(1, close - 1);
    rest.remove_prefix(close + 1);
    if (!rest.empty()) {
      if (rest[0] != ':') return std::nullopt;
      port = rest.substr(1);
    }
  } else {
    std::size_t colon = rest.find(':');
    address.host = rest.substr(0, colon);
    if (colon != std::string_view::npos) port = rest.substr(colon + 1);
  }
  if (address.host.empty() || address.host.find_first_of("/[] ") != std::string::npos) return std::nullopt;
  unsigned number = 0;
  auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
  if (port.empty() || error != std::errc{} || end != port.data() + port.size() || number < 1 || number > 65535) {
    return std::nullopt;
  }
  address.port = std::to_string(number);
  return address;
}

int ConnectToPrinter(const PrinterAddress& address, std::string_view uri) {
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(PrinterConnectSeconds);
  addrinfo* found = Resolve(address, deadline, uri);
  int error = EHOSTUNREACH;
  int fd = -1;
  for (addrinfo* candidate = found; candidate && fd < 0; candidate = candidate->ai_next) {
    fd = TryConnect(*candidate, deadline, error);
    if (error == ETIMEDOUT) break;
  }
  freeaddrinfo(found);
  if (fd < 0) FailIo(error, "connecting to " + std::string(uri));
  return fd;
}

void CheckPrinterConnection(int fd, std::string_view uri) {
  char status[512];
  for (;;) {
    ssize_t n = recv(fd, status, sizeof status, MSG_DONTWAIT);
    if (n > 0) continue;
    // Closed while the job goes on: what it had not read yet is lost.
    if (n == 0) FailIo(EPIPE, "printing to " + std::string(uri));
    if (errno == EAGAIN || errno == EWOULDBLOCK) return;
    if (errno != EINTR) FailIo(errno, "printing to " + std::string(uri));
  }
}

void FinishPrinterConnection(int fd, std::string_view uri) {
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  CheckPrinterConnection(fd, uri);
  if (shutdown(fd, SHUT_WR) != 0) FailIo(errno, "ending the job on " + std::string(uri));
  const Clock::time_point deadline = Clock::now() + PrinterFinishWait;
  char status[512];
  while (WaitFor(fd, POLLIN, deadline)) {
    ssize_t n = recv(fd, status, sizeof status, 0);
    if (n == 0) return;
    if (n < 0 && errno != EINTR && errno != EAGAIN) FailIo(errno, "ending the job on " + std::string(uri));
  }
}

}  // namespace formix::platform
