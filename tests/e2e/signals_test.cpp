#include <gtest/gtest.h>
#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/editor_steps.h"
#include "e2e/terminal_session.h"
#include "support/fresh_directory.h"

namespace formix::e2e {
namespace {

constexpr int Warning = 13;
constexpr std::string_view Typed = "first line of the order\rsecond line";

std::string Saved(std::string_view line) { return std::string(line) + std::string(68 - line.size(), ' ') + "\r\n"; }

// A directory that outlives one session, for a second start in the same place.
class SharedDirectory {
 public:
  SharedDirectory() {
    path_ = formix::testing::MakeTemporaryDirectory("formix-runs");
  }
  ~SharedDirectory() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A hang-up in the editor: the typed text goes to the first free rescue
// file, an older one stays as it was, and the next start names both.
TEST(Signals, HangUpRescuesTheTypedTextAndTheNextStartSaysWhere) {
  SharedDirectory directory;
  SessionOptions options;
  options.workingDirectory = directory.Path();
  options.files = {{"FORMIX.SAV", "AN OLDER RESCUE\r\n"}};
  {
    TerminalSession session("formix-laserjet", options);
    TypeInEditor(session, Typed, "SECOND LINE");
    session.SendSignal(SIGHUP);
    EXPECT_EQ(session.WaitForExit(), 128 + SIGHUP) << session.ScreenText();
    EXPECT_TRUE(session.TerminalRestored());
    EXPECT_EQ(session.ReadFile("FORMIX.SAV"), "AN OLDER RESCUE\r\n");
    EXPECT_EQ(session.ReadFile("FORMIX1.SAV"), Saved("FIRST LINE OF THE ORDER") + Saved("SECOND LINE"));
  }
  options.files.clear();
  TerminalSession next("formix-laserjet", options);
  ASSERT_TRUE(next.WaitForText("Waiting ")) << next.ScreenText();
  const std::string note = "Unsaved text of an earlier run is in FORMIX.SAV, FORMIX1.SAV";
  ASSERT_TRUE(next.WaitForText(note)) << next.ScreenText();
  for (int row = 1; row <= 25; ++row) {
    if (next.RowText(row).starts_with(note)) {
      EXPECT_TRUE(next.Shows(1, row, note, Warning, 0));
    }
  }
}

// Text that went from the editor to the header stage without a save is
// rescued there too, in the message file format, the text after the "!" as
// the first MFR line; an end at the main menu,
// with nothing typed, writes nothing.
TEST(Signals, TerminationRescuesAStoreThatWasNeverSaved) {
  TerminalSession session("formix-laserjet");
  TypeInEditor(session, "first line of the order\r\rsecond line\r!mfr heading\rmfr note", "MFR NOTE");
  session.Send(key::F10);
  ASSERT_TRUE(session.WaitForText("Enter filename to save message text")) << session.ScreenText();
  session.Send(key::Esc);
  ASSERT_TRUE(session.WaitForText("Enter signature block code (or other option)")) << session.ScreenText();
  session.SendSignal(SIGTERM);
  EXPECT_EQ(session.WaitForExit(), 128 + SIGTERM) << session.ScreenText();
  EXPECT_TRUE(session.TerminalRestored());
  EXPECT_EQ(session.ReadFile("FORMIX.SAV"),
            Saved("FIRST LINE OF THE ORDER") + Saved("SECOND LINE") + "!\r\n" + Saved("MFR HEADING") +
                Saved("MFR NOTE"));

  TerminalSession idle("formix-qms");
  ASSERT_TRUE(idle.WaitForText("Waiting ")) << idle.ScreenText();
  idle.SendSignal(SIGQUIT);
  EXPECT_EQ(idle.WaitForExit(), 128 + SIGQUIT);
  EXPECT_TRUE(idle.TerminalRestored());
  EXPECT_FALSE(idle.FileExists("FORMIX.SAV"));
}

// Every other signal whose default action ends the program ends it as a
// hang-up does: the typed text rescued, the terminal given back, 128 plus
// the signal's number. A fault's signal (sent, or a real fault) is rescued by
// its handler, behind a dot line that says the program failed, before it
// goes on to its default action (or a sanitizer's report).
struct SignalCase {
  const char* name;
  int signal;  // 0: a real fault, through the test key
  bool fault;
};

class EndingSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(EndingSignal, RescuesTheTypedTextAndRestoresTheTerminal) {
  const SignalCase& c = GetParam();
  SessionOptions options;
  options.environment = {{"FORMIX_TEST_FAULT", "1"}};
  TerminalSession session("formix-laserjet", options);
  TypeInEditor(session, Typed, "SECOND LINE");
  if (c.signal == 0) {
    session.Send("\x1c");
  } else {
    session.SendSignal(c.signal);
  }
  const int exitCode = session.WaitForExit();
  EXPECT_TRUE(session.TerminalRestored());
  const std::string text = Saved("FIRST LINE OF THE ORDER") + Saved("SECOND LINE");
  if (!c.fault) {
    EXPECT_EQ(exitCode, 128 + c.signal) << session.ScreenText();
    EXPECT_EQ(session.ReadFile("FORMIX.SAV"), text);
    return;
  }
  EXPECT_GT(exitCode, 0) << session.ScreenText();
  const std::string rescued = session.ReadFile("FORMIX.SAV");
  EXPECT_TRUE(rescued.starts_with(".. FORMIX FAILED (")) << rescued;
  EXPECT_TRUE(rescued.ends_with("): THE TEXT BELOW IS WHAT IT HELD UNSAVED\r\n" + text)) << rescued;
  // On standard error, which a sanitizer's report may scroll off the screen.
  EXPECT_NE(session.Output().find("the unsaved text is in "), std::string::npos) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EndingSignal,
    ::testing::Values(SignalCase{"HUP", SIGHUP, false}, SignalCase{"INT", SIGINT, false},
                      SignalCase{"QUIT", SIGQUIT, false}, SignalCase{"TERM", SIGTERM, false},
                      SignalCase{"ALRM", SIGALRM, false}, SignalCase{"USR1", SIGUSR1, false},
                      SignalCase{"USR2", SIGUSR2, false}, SignalCase{"PWR", SIGPWR, false},
                      SignalCase{"XCPU", SIGXCPU, false}, SignalCase{"XFSZ", SIGXFSZ, false},
                      SignalCase{"VTALRM", SIGVTALRM, false}, SignalCase{"PROF", SIGPROF, false},
                      SignalCase{"STKFLT", SIGSTKFLT, false}, SignalCase{"TRAP", SIGTRAP, false},
                      SignalCase{"SYS", SIGSYS, false}, SignalCase{"RTMIN", SIGRTMIN, false},
                      SignalCase{"RTMAX", SIGRTMAX, false}, SignalCase{"SEGV", SIGSEGV, true},
                      SignalCase{"BUS", SIGBUS, true}, SignalCase{"FPE", SIGFPE, true},
                      SignalCase{"ILL", SIGILL, true}, SignalCase{"ABRT", SIGABRT, true},
                      SignalCase{"RealFault", 0, true}),
    [](const ::testing::TestParamInfo<SignalCase>& each) { return std::string(each.param.name); });

// A rescued line that begins with "." stays as typed, and the screen says
// that a read of the file as a message would skip it.
TEST(Signals, ARescueNamesItsLinesThatBeginWithADot) {
  TerminalSession session("formix-laserjet");
  TypeInEditor(session, "first line\r.pa as typed", ".PA AS TYPED");
  session.SendSignal(SIGTERM);
  EXPECT_EQ(session.WaitForExit(), 128 + SIGTERM) << session.ScreenText();
  EXPECT_EQ(session.ReadFile("FORMIX.SAV"), Saved("FIRST LINE") + Saved(".PA AS TYPED"));
  EXPECT_TRUE(session.WaitForText("Line 2 begins with \".\".")) << session.ScreenText();
  EXPECT_TRUE(session.WaitForText("Read back as a message, the file skips it as a WordStar dot command."))
      << session.ScreenText();
}

// The terminal goes away under the editor: with the hang-up signal that
// comes with it, and with that signal ignored (nohup), when only the key
// read finds the terminal gone. Either way the typed text is rescued.
TEST(Signals, ATerminalThatGoesAwayLeavesTheTextInARescueFile) {
  const struct {
    const char* name;
    const char* start;
    int exitCode;
  } cases[] = {
      {"hang-up signal", "exec", 128 + SIGHUP},
      {"hang-up signal ignored", "trap '' HUP; exec", EIO},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SessionOptions options;
    options.arguments = {"-c", std::string(c.start) + " " + FORMIX_BUILD_DIR + "/formix-laserjet"};
    TerminalSession session("/bin/sh", options);
    TypeInEditor(session, Typed, "SECOND LINE");
    session.HangUp();
    EXPECT_EQ(session.WaitForExit(), c.exitCode);
    EXPECT_EQ(session.ReadFile("FORMIX.SAV"), Saved("FIRST LINE OF THE ORDER") + Saved("SECOND LINE"));
  }
}

// The process that `parent` started, found through /proc.
pid_t ChildOf(pid_t parent) {
  DIR* proc = opendir("/proc");
  pid_t found = -1;
  while (dirent* entry = proc ? readdir(proc) : nullptr) {
    const pid_t pid = std::atoi(entry->d_name);
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
    std::string line;
    std::getline(stat, line);
    // pid (comm) state ppid ...
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent) found = pid;
  }
  if (proc) closedir(proc);
  return found;
}

// Under a job-control shell: a stop gives the terminal back as it was before
// the start (line mode, echo, colours reset, cursor shown, below the screen)
// and the shell has it; after "fg" the program has it again, in its own mode,
// and the whole screen is painted anew. bash edits its command line in a
// terminal mode of its own; a plain sh reads it as the program left it.
TEST(Signals, StopAndFgUnderAJobControlShell) {
  const struct {
    const char* shell;
    std::vector<std::string> arguments;
    bool readsInLineMode;
  } shells[] = {
      {"/bin/bash", {"--norc", "--noprofile", "-i"}, false},
      {"/bin/sh", {"-i"}, true},
  };
  int tried = 0;
  for (const auto& s : shells) {
    SCOPED_TRACE(s.shell);
    if (access(s.shell, X_OK) != 0) continue;
    ++tried;
    SessionOptions options;
    options.arguments = s.arguments;
    options.environment = {{"PS1", "shell$ "}};
    TerminalSession shell(s.shell, options);
    ASSERT_TRUE(shell.WaitForText("shell$ ")) << shell.ScreenText();
    shell.Send("clear; " + std::string(FORMIX_BUILD_DIR) + "/formix-laserjet\r");
    TypeInEditor(shell, Typed, "SECOND LINE");
    pid_t formix = -1;
    ASSERT_TRUE(shell.WaitUntil([&] { return (formix = ChildOf(shell.Pid())) > 0; }));
    shell.Settle();
    EXPECT_TRUE(shell.TerminalRaw());
    const std::size_t before = shell.Output().size();
    kill(formix, SIGTSTP);
    ASSERT_TRUE(shell.WaitForText("Stopped")) << shell.ScreenText();
    if (s.readsInLineMode) {
      EXPECT_TRUE(shell.TerminalRestored()) << "line mode, echo and signals while stopped";
    }
    const std::string leaving = shell.Output().substr(before);
    EXPECT_NE(leaving.find("\x1b[?25h"), std::string::npos) << "cursor shown: " << leaving;
    EXPECT_NE(leaving.find("\x1b[?2004l"), std::string::npos) << "paste marks off: " << leaving;
    EXPECT_TRUE(leaving.find("\x1b[0m") != std::string::npos || leaving.find("\x1b[m") != std::string::npos)
        << "colours reset: " << leaving;
    // The shell's line comes below the program's screen, not over it.
    EXPECT_TRUE(shell.ScreenText().find("SECOND LINE") != std::string::npos) << shell.ScreenText();
    ASSERT_TRUE(shell.WaitUntil([&] { return shell.RowText(shell.Cursor().row).starts_with("shell$ "); }))
        << shell.ScreenText();
    // Typed keys echo and Enter ends the line.
    shell.Send("echo back in the shell\r");
    ASSERT_TRUE(shell.WaitForText("back in the shell")) << shell.ScreenText();

    shell.Send("fg\r");
    ASSERT_TRUE(shell.WaitUntil([&] {
      return shell.ScreenText().find("Stopped") == std::string::npos &&
             shell.RowText(1).starts_with("Formix!  Mini Editor");
    })) << shell.ScreenText();
    EXPECT_TRUE(shell.WaitForTextOnRow(3, "FIRST LINE OF THE ORDER")) << shell.ScreenText();
    EXPECT_TRUE(shell.TerminalRaw());
    EXPECT_GT(shell.Output().rfind("\x1b[?2004h"), shell.Output().rfind("\x1b[?2004l")) << "paste marks on again";
    shell.Send("abc");
    ASSERT_TRUE(shell.WaitForTextOnRow(4, "SECOND LINEABC")) << shell.ScreenText();
    EXPECT_EQ(shell.ScreenText().find("abc"), std::string::npos) << "keys echo: " << shell.ScreenText();
    EXPECT_EQ(shell.ScreenText().find("shell$"), std::string::npos) << shell.ScreenText();
    kill(formix, SIGTERM);
    ASSERT_TRUE(shell.WaitForText("shell$ ")) << shell.ScreenText();
    shell.Send("exit\r");
    EXPECT_NE(shell.WaitForExit(), -1);
  }
  if (tried == 0) GTEST_SKIP() << "no job-control shell (/bin/bash, /bin/sh) to run the program under";
}

}  // namespace
}  // namespace formix::e2e
