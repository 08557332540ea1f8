// A network printer on 127.0.0.1 for tests: it takes the connections made to
// socket://127.0.0.1:PORT and keeps the bytes, optionally closing the
// connection after a given number of them, as a printer that fails mid-page.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace formix::testing {

class LoopbackPrinter {
 public:
  // closeAfter: bytes taken before it closes the connection; -1 reads to the end.
  explicit LoopbackPrinter(long closeAfter = -1) : closeAfter_(closeAfter) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 8) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackPrinter() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
  }
  LoopbackPrinter(const LoopbackPrinter&) = delete;
  LoopbackPrinter& operator=(const LoopbackPrinter&) = delete;

  int Port() const { return port_; }  // 0 when no port could be had
  std::string Uri() const { return "socket://127.0.0.1:" + std::to_string(port_); }

  // The bytes of the finished connections, once `connections` have ended or
  // the time is up.
  std::string Received(int connections = 1, std::chrono::milliseconds wait = std::chrono::seconds(10)) {
    std::unique_lock lock(mutex_);
    ended_.wait_for(lock, wait, [&] { return finished_ >= connections; });
    return bytes_;
  }
  int Finished() {
    std::lock_guard lock(mutex_);
    return finished_;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (poll(&waiting, 1, 50) <= 0) continue;
      int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      Take(connection);
      close(connection);
      std::lock_guard lock(mutex_);
      ++finished_;
      ended_.notify_all();
    }
  }
  void Take(int connection) {
    char buffer[4096];
    long taken = 0;
    while (!stop_ && (closeAfter_ < 0 || taken < closeAfter_)) {
      pollfd reading{connection, POLLIN, 0};
      if (poll(&reading, 1, 50) <= 0) continue;
      std::size_t want = sizeof buffer;
      if (closeAfter_ >= 0) want = std::min(want, static_cast<std::size_t>(closeAfter_ - taken));
      ssize_t n = read(connection, buffer, want);
      if (n <= 0) return;
      taken += n;
      std::lock_guard lock(mutex_);
      bytes_.append(buffer, static_cast<std::size_t>(n));
    }
  }

  const long closeAfter_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable ended_;
  std::string bytes_;
  int finished_ = 0;
};

}  // namespace formix::testing
