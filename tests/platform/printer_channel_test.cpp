#include "platform/printer_channel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/file_system.h"
#include "platform/program_end.h"
#include "support/scripted_console.h"
#include "support/temporary_directory.h"

namespace formix::platform {
namespace {

namespace fs = std::filesystem;

class PrinterChannelTest : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv("FORMIX_LPT1");
    UseMemoryPrinter();
  }
  static std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
  }
  testing::TemporaryDirectory directory_;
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
    EXPECT_EQ(testing::ExitCodeOf([] { OpenPrinterChannel(); }), ENOENT);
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
  OpenPrinterChannel();
  fs::create_directory("elsewhere");
  fs::current_path("elsewhere");  // the operator changes directory during the run
  PrinterFlush();
  EXPECT_FALSE(fs::exists(directory_.Path() / "LPT1.PRN"));
  PrinterWrite(EveryByte);
  PrinterWrite('\x0c');
  PrinterFlush();
  ClosePrinterChannel();
  EXPECT_EQ(Contents(directory_.Path() / "LPT1.PRN"), EveryByte + "\x0c");
  EXPECT_FALSE(fs::exists("LPT1.PRN"));
}

TEST_F(PrinterChannelTest, RelativePathIsTakenFromTheStartDirectory) {
  setenv("FORMIX_LPT1", "capture.bin", 1);
  OpenPrinterChannel();
  fs::create_directory("sub");
  fs::current_path("sub");
  PrinterWrite("\x1b" "E");
  ClosePrinterChannel();
  EXPECT_EQ(Contents(directory_.Path() / "capture.bin"), "\x1b" "E");
}

TEST_F(PrinterChannelTest, CommandReceivesTheBytesOnItsStandardInput) {
  setenv("FORMIX_LPT1", ("|cat > '" + (directory_.Path() / "piped").string() + "'").c_str(), 1);
  OpenPrinterChannel();
  PrinterWrite(EveryByte);
  ClosePrinterChannel();
  EXPECT_EQ(Contents(directory_.Path() / "piped"), EveryByte);
}

TEST_F(PrinterChannelTest, FailuresEndTheRunWithTheSystemErrorNumber) {
  struct Case {
    const char* target;
    int exitCode;
  };
  for (const Case& c : {Case{"/dev/full", 28}, Case{"/no/such/dir/x", 2}, Case{"|exit 0", 32},
                            Case{"|cat >/dev/null; exit 3", 5}}) {
    SCOPED_TRACE(c.target);
    testing::ScriptedConsole console;
    setenv("FORMIX_LPT1", c.target, 1);
    OpenPrinterChannel();
    int code = testing::ExitCodeOf([] {
      std::string page(1 << 20, 'x');  // more than a pipe holds, so a command that reads nothing is noticed
      PrinterWrite(page);
      PrinterFlush();
      ClosePrinterChannel();
    });
    EXPECT_EQ(code, c.exitCode) << console.Dump();
    EXPECT_NE(console.Dump().find("I/O error " + std::to_string(c.exitCode) + " ("), std::string::npos)
        << console.Dump();
    UseMemoryPrinter();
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
    OpenPrinterChannel();
    int code = testing::ExitCodeOf([&] {
      PrinterWrite("one page\x0c");
      PrinterFlush();
      usleep(c.beforeClose);
      ClosePrinterChannel();
    });
    EXPECT_EQ(code, 32) << console.Dump();
  }
}

}  // namespace
}  // namespace formix::platform
