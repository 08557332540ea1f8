/*
 * Runs the built programs as a user would and checks what they print, on which stream, and their
 * exit status. Most runs go through the shell without a terminal; one uses a TerminalSession,
 * since only there does the program get past its terminal check. Status 0 answers an option, 1
 * reports the missing terminal and 2 an unknown option.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "e2e/command_run.h"
#include "e2e/terminal_session.h"

namespace formix::e2e {
namespace {

const char* const Builds[] = {"formix-laserjet", "formix-qms", "formix-alps", "formix-nec"};

struct Answer {
  std::string out, err;
  // Starts at -1, which none of the tests expect, so an Answer returned early fails its check.
  int exitCode = -1;
};

// Runs a build with `arguments` (shell words), standard input from /dev/null
// and both outputs captured apart.
Answer RunWithoutTerminal(const std::string& build, const std::string& arguments) {
  std::string errFile = ::testing::TempDir() + "formix-command-line-XXXXXX";
  // mkstemp writes the chosen name over the six X's, so the string must be modifiable and keeps
  // the final name.
  int fd = mkstemp(errFile.data());
  if (fd < 0) return {};
  // Only the name is needed from here on; the shell opens the file again for the redirection.
  close(fd);
  // The arguments go into the command line unquoted, so the shell splits them into words.
  CommandResult run = RunCommand(std::string(FORMIX_BUILD_DIR) + "/" + build + " " + arguments + " 2>" + errFile);
  Answer answer{run.out, {}, run.exitCode};
  if (FILE* err = std::fopen(errFile.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, err)) > 0;) answer.err.append(buffer, n);
    std::fclose(err);
  }
  std::remove(errFile.c_str());
  return answer;
}

// Without a terminal a run says so in one line; the options answer all the same.
TEST(CommandLine, OptionsAnswerWithoutATerminal) {
  for (const char* build : Builds) {
    SCOPED_TRACE(build);
    Answer run = RunWithoutTerminal(build, "");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string(build) + ": standard input and output must be a terminal\n");

    Answer help = RunWithoutTerminal(build, "--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with(std::string("Usage: ") + build + " [MESSAGE-FILE]\n")) << help.out;
    for (const char* topic : {"FORMIX_LPT1", "LPT1.PRN", "|lp -d dd173 -o raw", "SIG_BLKS.DAT", "HELP_MSG.OVL",
                              "PATH", "Exit status", "--version"}) {
      EXPECT_NE(help.out.find(topic), std::string::npos) << topic;
    }
    // The data directory in force, the one the build looks in.
    EXPECT_NE(help.out.find(FORMIX_DATA_DIR "."), std::string::npos) << help.out;
    // Only the laserjet build mentions this font file; the comparison also fails if another build
    // does.
    EXPECT_EQ(help.out.find("OCR-A.FNT") != std::string::npos, std::string(build) == "formix-laserjet");
    std::size_t start = 0;
    while (start < help.out.size()) {
      std::size_t end = help.out.find('\n', start);
      EXPECT_LE(end - start, 79u) << "a help line wider than a terminal: " << help.out.substr(start, end - start);
      start = end + 1;
    }
    EXPECT_EQ(RunWithoutTerminal(build, "-h").out, help.out);

    Answer version = RunWithoutTerminal(build, "--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.starts_with(std::string(build) + " 3.6 (")) << version.out;
    EXPECT_EQ(RunWithoutTerminal(build, "-V").out, version.out);
  }
}

TEST(CommandLine, AnOptionNotUnderstoodShowsTheUsageOnStandardError) {
  const std::string usage = RunWithoutTerminal("formix-qms", "--help").out;
  // The cases cover a known option with extra letters, an option after the file name, and an
  // unknown option ahead of --help, which then gets no normal answer.
  struct Case {
    const char* arguments;
    const char* misused;
  } cases[] = {{"-x", "-x"}, {"--helpme", "--helpme"}, {"MSG.TXT -v", "-v"}, {"-x --help", "-x"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    Answer answer = RunWithoutTerminal("formix-qms", c.arguments);
    EXPECT_EQ(answer.exitCode, 2);
    EXPECT_EQ(answer.out, "");
    EXPECT_EQ(answer.err, std::string("formix-qms: unknown option \"") + c.misused + "\"\n" + usage);
  }
  // After "--" nothing is an option: the run goes on and finds no terminal.
  EXPECT_EQ(RunWithoutTerminal("formix-qms", "-- --help").exitCode, 1);
}

// "--" lets a file whose name begins with "-" be the message file.
TEST(CommandLine, DoubleDashEndsTheOptions) {
  SessionOptions options;
  options.arguments = {"--", "-x"};
  options.files = {{"-x", "FM CDR 24TH INF DIV\r\nTO CDR XVIII ABN CORPS\r\n"}};
  TerminalSession session("formix-nec", options);
  // Reaching this question without passing the Main Menu shows that "-x" was opened as the message
  // file.
  ASSERT_TRUE(session.WaitForText("Enter signature block code")) << session.ScreenText();
  EXPECT_EQ(session.Output().find("Main Menu"), std::string::npos);
}

}  // namespace
}  // namespace formix::e2e
