#include "platform/printer_channel.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/file_system.h"
#include "platform/network_printer.h"
#include "platform/program_end.h"
#include "support/loopback_printer.h"
#include "support/scripted_console.h"
#include "support/temporary_directory.h"

namespace formix::platform {
namespace {

namespace fs = std::filesystem;

class PrinterChannelTest : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv("FORMIX_LPT1");
  }
  static std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
  }
  testing::TemporaryDirectory directory_;
  PrinterChannel channel;
};

// Without a current directory there is no place for a relative printer
// file; guessing one would send the pages elsewhere.
TEST_F(PrinterChannelTest, ARelativeTargetInARemovedDirectoryIsAFailure) {
  testing::ScriptedConsole console;
  fs::create_directory("Gone");
  fs::current_path("Gone");
  fs::remove(directory_.Path() / "Gone");
  EXPECT_FALSE(CurrentDirectory().has_value());
  for (const char* target : {"", "LPT1.OUT"}) {
    SCOPED_TRACE(target);
    setenv("FORMIX_LPT1", target, 1);
    EXPECT_EQ(testing::ExitCodeOf([&] { channel.Open(); }), ENOENT);
    EXPECT_NE(console.Dump().find("I/O error 2 ("), std::string::npos) << console.Dump();
  }
}

const std::string EveryByte = [] {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}();

TEST_F(PrinterChannelTest, UnsetGoesToLpt1PrnInTheStartDirectoryOnlyOnceSomethingIsPrinted) {
  unsetenv("FORMIX_LPT1");
  channel.Open();
  fs::create_directory("elsewhere");
  fs::current_path("elsewhere");  // the operator changes directory during the run
  channel.Flush();
  EXPECT_FALSE(fs::exists(directory_.Path() / "LPT1.PRN"));
  channel.Write(EveryByte);
  channel.Write("\x0c");
  channel.Flush();
  channel.Close();
  EXPECT_EQ(Contents(directory_.Path() / "LPT1.PRN"), EveryByte + "\x0c");
  EXPECT_FALSE(fs::exists("LPT1.PRN"));
}

TEST_F(PrinterChannelTest, RelativePathIsTakenFromTheStartDirectory) {
  setenv("FORMIX_LPT1", "capture.bin", 1);
  channel.Open();
  fs::create_directory("sub");
  fs::current_path("sub");
  channel.Write("\x1b" "E");
  channel.Close();
  EXPECT_EQ(Contents(directory_.Path() / "capture.bin"), "\x1b" "E");
}

TEST_F(PrinterChannelTest, CommandReceivesTheBytesOnItsStandardInput) {
  setenv("FORMIX_LPT1", ("|cat > '" + (directory_.Path() / "piped").string() + "'").c_str(), 1);
  channel.Open();
  channel.Write(EveryByte);
  channel.Close();
  EXPECT_EQ(Contents(directory_.Path() / "piped"), EveryByte);
}

TEST_F(PrinterChannelTest, FailuresEndTheRunWithTheSystemErrorNumber) {
  struct Case {
    const char* target;
    int exitCode;
  };
  for (const Case& c : {Case{"/dev/full", 28}, Case{"/no/such/dir/x", 2}, Case{"|exit 0", 32},
                            Case{"|cat >/dev/null; exit 3", 5}, Case{"|false", 5}, Case{"|kill -9 $$", 5}}) {
    SCOPED_TRACE(c.target);
    testing::ScriptedConsole console;
    setenv("FORMIX_LPT1", c.target, 1);
    channel.Open();
    int code = testing::ExitCodeOf([&] {
      std::string page(1 << 20, 'x');  // more than a pipe holds, so a command that reads nothing is noticed
      channel.Write(page);
      channel.Flush();
      channel.Close();
    });
    EXPECT_EQ(code, c.exitCode) << console.Dump();
    // The end of the run closes the channel once more and reports nothing further.
    EXPECT_EQ(testing::ExitCodeOf([&] { channel.Close(); }), -1) << console.Dump();
    const std::string dump = console.Dump();
    EXPECT_NE(dump.find("I/O error " + std::to_string(c.exitCode) + " ("), std::string::npos) << dump;
    EXPECT_EQ(dump.find("I/O error"), dump.rfind("I/O error")) << dump;
  }
}

// Bytes a command never reads are a failure, whether it ended before the
// run did or only after (it was still starting when the run ended).
TEST_F(PrinterChannelTest, BytesLeftUnreadByACommandAreAFailure) {
  struct Case {
    const char* command;
    useconds_t beforeClose;
  };
  for (const Case& c : {Case{"|true", 200000}, Case{"|sleep 0.2", 0}}) {
    SCOPED_TRACE(c.command);
    testing::ScriptedConsole console;
    setenv("FORMIX_LPT1", c.command, 1);
    channel.Open();
    int code = testing::ExitCodeOf([&] {
      channel.Write("one page\x0c");
      channel.Flush();
      usleep(c.beforeClose);
      channel.Close();
    });
    EXPECT_EQ(code, 32) << console.Dump();
  }
}

// A TCP socket bound to a free port of 127.0.0.1; `address` tells which.
int BoundLoopbackSocket(sockaddr_in& address) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  return fd;
}

// A FIFO whose reader takes nothing for a while: the writes wait without
// blocking, the operator's side hears of it after PrinterStallSeconds and
// again when the reader goes on, and every byte arrives.
TEST_F(PrinterChannelTest, APrinterThatStallsIsToldOfAndGoesOn) {
  struct Told final : PrinterWait {
    void Stalled() override { ++stalled; }
    bool KeepWaiting(const Key&) override { return true; }
    void Resumed() override { ++resumed; }
    int stalled = 0, resumed = 0;
  } told;
  testing::ScriptedConsole console;
  ASSERT_EQ(mkfifo("PRINTER.FIFO", 0600), 0);
  const int reader = open("PRINTER.FIFO", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string received;
  std::thread late([&] {
    std::this_thread::sleep_for(std::chrono::seconds(PrinterStallSeconds) + std::chrono::milliseconds(500));
    pollfd in{reader, POLLIN, 0};
    char buffer[65536];
    while (poll(&in, 1, 2000) > 0) {
      const ssize_t n = read(reader, buffer, sizeof buffer);
      if (n <= 0) break;
      received.append(buffer, static_cast<std::size_t>(n));
    }
  });
  setenv("FORMIX_LPT1", "PRINTER.FIFO", 1);
  channel.SetWait(&told);
  channel.Open();
  const std::string page(1 << 18, 'p');  // more than the FIFO holds
  channel.Write(page);
  channel.Close();
  late.join();
  close(reader);
  EXPECT_EQ(told.stalled, 1);
  EXPECT_EQ(told.resumed, 1);
  EXPECT_EQ(received.size(), page.size());
}

TEST(PrinterAddress, SocketUrisNameHostAndPort) {
  struct Case {
    const char* uri;
    const char* host;  // nullptr: not an address
    const char* port;
  };
  for (const Case& c : {Case{"socket://lj4.office", "lj4.office", "9100"}, Case{"socket://10.1.2.3:9101", "10.1.2.3", "9101"},
                        Case{"socket://printer:9100/", "printer", "9100"}, Case{"socket://[::1]", "::1", "9100"},
                        Case{"socket://[fe80::1]:631", "fe80::1", "631"}, Case{"socket://h:09100", "h", "9100"},
                        Case{"socket://", nullptr, ""}, Case{"socket://:9100", nullptr, ""},
                        Case{"socket://h:", nullptr, ""}, Case{"socket://h:0", nullptr, ""},
                        Case{"socket://h:65536", nullptr, ""}, Case{"socket://h:91x", nullptr, ""},
                        Case{"socket://h:-1", nullptr, ""}, Case{"socket://[::1", nullptr, ""},
                        Case{"socket://[::1]9100", nullptr, ""}, Case{"socket://h/queue", nullptr, ""},
                        Case{"SOCKET://h", nullptr, ""}, Case{"/dev/usb/lp0", nullptr, ""}}) {
    SCOPED_TRACE(c.uri);
    std::optional<PrinterAddress> address = ParsePrinterAddress(c.uri);
    ASSERT_EQ(address.has_value(), c.host != nullptr);
    if (!address) continue;
    EXPECT_EQ(address->host, c.host);
    EXPECT_EQ(address->port, c.port);
  }
}

// The connection is made with the first byte, and every byte arrives as written.
TEST_F(PrinterChannelTest, NetworkPrinterReceivesEveryByte) {
  testing::LoopbackPrinter lj;
  ASSERT_NE(lj.Port(), 0);
  setenv("FORMIX_LPT1", lj.Uri().c_str(), 1);
  channel.Open();
  channel.Flush();
  std::string job = EveryByte + std::string(1 << 20, 'x') + EveryByte;
  channel.Write(job);
  channel.Flush();
  channel.Close();
  EXPECT_EQ(lj.Received(), job);
  EXPECT_EQ(lj.Finished(), 1);
}

// What the operator sees for each way a network printer fails; the end of
// the run, which closes the channel once more, reports nothing further.
TEST_F(PrinterChannelTest, NetworkPrinterFailuresEndTheRunOnceWithTheErrorNumber) {
  sockaddr_in refusing{};
  close(BoundLoopbackSocket(refusing));  // bound, never listening: nothing takes a connection there
  testing::LoopbackPrinter midPage(100), midLastPage(100);
  // A label longer than names may have: no name server is asked.
  const std::string unknownHost = "socket://" + std::string(70, 'x') + ".invalid";
  struct Case {
    std::string uri;
    std::vector<int> exitCodes;
    testing::LoopbackPrinter* closing;  // a printer that closes after 100 bytes
    bool anotherPage;                   // one more page after it has closed
  };
  const Case cases[] = {
      {"socket://127.0.0.1:" + std::to_string(ntohs(refusing.sin_port)), {ECONNREFUSED}, nullptr, true},
      {unknownHost, {EHOSTUNREACH}, nullptr, true},
      {"socket://127.0.0.1:99999", {EINVAL}, nullptr, true},
      {midPage.Uri(), {EPIPE, ECONNRESET}, &midPage, true},
      // The kernel took the whole page before the printer went: only the end of the job shows it.
      {midLastPage.Uri(), {EPIPE, ECONNRESET}, &midLastPage, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uri);
    testing::ScriptedConsole console;
    setenv("FORMIX_LPT1", c.uri.c_str(), 1);
    channel.Open();
    int code = testing::ExitCodeOf([&] {
      channel.Write(std::string(4000, 'p'));  // the first page, more than the printer takes
      channel.Flush();
      if (c.closing) c.closing->Received();
      if (c.anotherPage) {
        channel.Write(std::string(4000, 'q'));
        channel.Flush();
      }
      channel.Close();
    });
    EXPECT_NE(std::find(c.exitCodes.begin(), c.exitCodes.end(), code), c.exitCodes.end()) << code << console.Dump();
    EXPECT_EQ(testing::ExitCodeOf([&] { channel.Close(); }), -1) << console.Dump();
    const std::string dump = console.Dump();
    EXPECT_NE(dump.find("I/O error " + std::to_string(code) + " ("), std::string::npos) << dump;
    EXPECT_EQ(dump.find("I/O error"), dump.rfind("I/O error")) << dump;
  }
  EXPECT_EQ(midPage.Received().size(), 100u);
  EXPECT_EQ(midLastPage.Received().size(), 100u);
}

// A printer that does not answer: the connect gives up after ten seconds.
TEST_F(PrinterChannelTest, NetworkPrinterThatDoesNotAnswerTimesOut) {
  // A listener whose queue is full takes no further connection and answers nothing.
  sockaddr_in address{};
  int listener = BoundLoopbackSocket(address);
  ASSERT_EQ(listen(listener, 0), 0);
  std::vector<int> fillers;
  for (int i = 0; i < 3; ++i) {
    fillers.push_back(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
    connect(fillers.back(), reinterpret_cast<sockaddr*>(&address), sizeof address);
  }
  usleep(200000);
  testing::ScriptedConsole console;
  setenv("FORMIX_LPT1", ("socket://127.0.0.1:" + std::to_string(ntohs(address.sin_port))).c_str(), 1);
  channel.Open();
  const auto start = std::chrono::steady_clock::now();
  int code = testing::ExitCodeOf([&] {
    channel.Write("page");
    channel.Close();
  });
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(code, ETIMEDOUT) << console.Dump();
  EXPECT_GE(waited, std::chrono::milliseconds(PrinterConnectSeconds * 1000 - 100));
  EXPECT_LT(waited, std::chrono::seconds(PrinterConnectSeconds + 5));
  EXPECT_NE(console.Dump().find("I/O error 110 (Connection timed out) connecting to socket://127.0.0.1:"), std::string::npos)
      << console.Dump();
  for (int fd : fillers) close(fd);
  close(listener);
}

}  // namespace
}  // namespace formix::platform
