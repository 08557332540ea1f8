// The program under the terminal multiplexers operators use: a real
// mosh-server and mosh-client on the loopback address, and a real GNU
// screen, each inside tmux, their screen read with tmux capture-pane. The
// frame must read as lines, and no text of an earlier screen may stay.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <regex>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

#include "e2e/print_run.h"
#include "support/fresh_directory.h"

namespace formix::e2e {
namespace {

using namespace std::chrono_literals;

bool Installed(const char* program) { return access(program, X_OK) == 0; }

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A command's standard output (and with `errors` its error output); every
// command is cut off after 10 seconds.
std::string Output(const std::string& command, bool errors = false) {
  std::string output;
  if (FILE* pipe = popen(("timeout 10 " + command + (errors ? " 2>&1" : " 2>/dev/null")).c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

// The run's directory, once the multiplexer that lived in it lets go: GNU
// screen removes its socket there while it ends, which can race a removal.
void RemoveRunDirectory(const std::filesystem::path& directory) {
  std::error_code error;
  for (int attempt = 0; attempt < 50; ++attempt, std::this_thread::sleep_for(100ms)) {
    if (std::filesystem::remove_all(directory, error) != static_cast<std::uintmax_t>(-1) && !error) return;
  }
}

// A tmux server of its own, 80 x 25, with one window running `command`.
// tmux runs the command with SHELL, else the account's login shell, which
// for a service account such as nobody is nologin: the shell is given.
class TmuxWindow {
 public:
  TmuxWindow(const std::filesystem::path& directory, const std::string& command)
      : tmux_("env SHELL=/bin/sh tmux -S " + Quoted((directory / "tmux.socket").string()) + " -f /dev/null ") {
    Output(tmux_ + "new-session -d -s formix -x 80 -y 25 " + Quoted(command));
  }
  ~TmuxWindow() { Output(tmux_ + "kill-server"); }
  TmuxWindow(const TmuxWindow&) = delete;
  TmuxWindow& operator=(const TmuxWindow&) = delete;

  // The window's rows; with `renditions` its SGR sequences too.
  std::string Screen(bool renditions = false) const {
    return Output(tmux_ + "capture-pane -p " + (renditions ? "-e " : "") + "-t formix");
  }
  std::string Row(int row) const {
    std::istringstream screen(Screen());
    std::string line;
    for (int r = 1; r <= row && std::getline(screen, line); ++r) {
    }
    return line;
  }
  bool WaitFor(const std::string& text, std::chrono::milliseconds timeout = 20000ms) const {
    for (const auto until = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < until;) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }
  void Keys(const std::string& keys) const { Output(tmux_ + "send-keys -t formix " + keys); }

 private:
  std::string tmux_;
};

// The files of a run and the command that starts formix-alps among them.
std::string PrepareRun(const std::filesystem::path& directory) {
  std::ofstream(directory / "AUTOLOAD.MSG", std::ios::binary) << "A LINE OF TEXT\r\n";
  std::ofstream(directory / "SIG_BLKS.DAT", std::ios::binary) << SignatureFile;
  const std::string path = std::string(FORMIX_SOURCE_DIR) + "/data:" + FORMIX_BUILD_DIR + "/data:/usr/bin:/bin";
  return "cd " + Quoted(directory.string()) + " && PATH=" + Quoted(path) + " LANG=C.UTF-8 LC_ALL=C.UTF-8 exec " +
         Quoted(std::string(FORMIX_BUILD_DIR) + "/formix-alps");
}

// The screen once it has settled, with none of `old` (texts of the screen before) left on it.
std::string SettledWithoutAnyOf(const TmuxWindow& window, std::initializer_list<const char*> old) {
  std::this_thread::sleep_for(300ms);
  const std::string screen = window.Screen();
  for (const char* text : old) EXPECT_EQ(screen.find(text), std::string::npos) << text << "\n" << screen;
  return screen;
}

// Editor, save dialog, signature screen, summary: each whole, with nothing of the one before.
void ExpectEveryScreenWhole(const TmuxWindow& window) {
  ASSERT_TRUE(window.WaitFor("\nWaiting")) << window.Screen();
  window.Keys("e");
  ASSERT_TRUE(window.WaitFor("A LINE OF TEXT")) << window.Screen();
  ASSERT_TRUE(window.WaitFor("Save/Exit")) << window.Screen();
  const std::string editor = window.Screen();
  EXPECT_EQ(editor.find("Main Menu"), std::string::npos) << editor;
  EXPECT_TRUE(window.Row(2).starts_with("┌────────")) << editor;
  EXPECT_TRUE(window.Row(2).ends_with("┐")) << editor;
  EXPECT_TRUE(window.Row(23).starts_with("└────────")) << editor;
  for (int row = 4; row <= 22; ++row) EXPECT_TRUE(window.Row(row).starts_with("│")) << "row " << row << "\n" << editor;
  // The text window is blue to its edges, not only behind the letters (the
  // capabilities test checks the sequences that make sure of it).
  EXPECT_TRUE(std::regex_search(window.Screen(true), std::regex("44m {60}"))) << window.Screen(true);

  window.Keys("F10");
  ASSERT_TRUE(window.WaitFor("Enter filename to save message text")) << window.Screen();
  const std::string save = SettledWithoutAnyOf(window, {"Mode", "Mini Editor", "A LINE OF TEXT", "Save/Exit"});
  // A run of one glyph, which REP repeats where the terminal performs it.
  EXPECT_NE(save.find("_______ → Or enter a different filename"), std::string::npos) << save;
  window.Keys("Escape");
  ASSERT_TRUE(window.WaitFor("Enter signature block code")) << window.Screen();
  SettledWithoutAnyOf(window, {"Mode", "Save message text", "SAVEMSG.TTY"});
  window.Keys("a");
  ASSERT_TRUE(window.WaitFor("Use all header default settings?")) << window.Screen();
  window.Keys("y");
  ASSERT_TRUE(window.WaitFor("Total lines in Message")) << window.Screen();
  SettledWithoutAnyOf(window, {"Mode", "Enter signature block code", "header default settings"});
}

TEST(Multiplexers, UnderMoshEveryScreenIsWhole) {
  if (!Installed("/usr/bin/mosh-server") || !Installed("/usr/bin/mosh-client") || !Installed("/usr/bin/tmux")) {
    GTEST_SKIP() << "needs mosh and tmux (Debian: mosh tmux)";
  }
  const std::filesystem::path directory = testing::MakeTemporaryDirectory("formix-mosh");
  // mosh-server starts the program and tells the port and key on its first line.
  const std::string server = Output("env LANG=C.UTF-8 LC_ALL=C.UTF-8 mosh-server new -i 127.0.0.1 -p 60100:60999 -- "
                                    "/bin/sh -c " + Quoted(PrepareRun(directory)), true);
  std::smatch connect;
  if (!std::regex_search(server, connect, std::regex("MOSH CONNECT ([0-9]+) ([A-Za-z0-9/+]+)"))) {
    RemoveRunDirectory(directory);
    GTEST_SKIP() << "mosh-server did not start here: " << server;
  }
  {
    TmuxWindow window(directory, "env LANG=C.UTF-8 LC_ALL=C.UTF-8 MOSH_KEY=" + connect[2].str() +
                                     " mosh-client 127.0.0.1 " + connect[1].str());
    ExpectEveryScreenWhole(window);
  }
  // The server waits for its client to come back; ended, it hangs the program up.
  std::smatch detached;
  if (std::regex_search(server, detached, std::regex("detached, pid = ([0-9]+)"))) {
    kill(std::stoi(detached[1].str()), SIGTERM);
  }
  RemoveRunDirectory(directory);
}

TEST(Multiplexers, UnderGnuScreenEveryScreenIsWhole) {
  if (!Installed("/usr/bin/screen") || !Installed("/usr/bin/tmux")) {
    GTEST_SKIP() << "needs GNU screen and tmux (Debian: screen tmux)";
  }
  const std::filesystem::path directory = testing::MakeTemporaryDirectory("formix-screen");
  std::filesystem::create_directory(directory / "screens");
  std::filesystem::permissions(directory / "screens", std::filesystem::perms::owner_all);
  // Without autodetach screen ends with its window instead of living on detached.
  std::ofstream(directory / "screenrc") << "autodetach off\nstartup_message off\n";
  auto screen = [&](const std::string& command) {
    return "env SCREENDIR=" + Quoted((directory / "screens").string()) + " LANG=C.UTF-8 LC_ALL=C.UTF-8 screen -q -U -c " +
           Quoted((directory / "screenrc").string()) + " /bin/sh -c " + Quoted(command);
  };
  // Debian 12's screen, started by an ordinary user, passes plain keys to its
  // window but drops function keys; what is then under test is screen.
  bool functionKeysPass = false;
  {
    TmuxWindow probe(directory, screen("echo READY; exec cat -v"));
    if (probe.WaitFor("READY")) {
      probe.Keys("F10");
      functionKeysPass = probe.WaitFor("^[[21~", 3000ms);
    }
  }
  if (!functionKeysPass) {
    RemoveRunDirectory(directory);
    GTEST_SKIP() << "GNU screen here passes no function key to its window";
  }
  {
    TmuxWindow window(directory, screen(PrepareRun(directory)));
    ExpectEveryScreenWhole(window);
  }
  RemoveRunDirectory(directory);
}

}  // namespace
}  // namespace formix::e2e
