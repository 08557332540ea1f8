/*
 * Checks an installation in two ways. The Installed fixture installs the build once into a
 * temporary prefix, and its tests examine the programs, data files and manual pages there. The
 * InstalledPackage tests take the directory in FORMIX_INSTALLED_BIN, skip when it is unset or
 * empty, and compare what the installed programs print and draw with the output of the build's
 * own. For that comparison the installed side runs with dataOnPath off and only system directories
 * in PATH.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/command_run.h"
#include "e2e/print_run.h"
#include "e2e/terminal_session.h"

namespace formix::e2e {
namespace {

namespace fs = std::filesystem;

// The build installed into a temporary prefix, as a packager stages it.
class Installed : public ::testing::Test {
 protected:
  // Runs once before the first test of the fixture, so the tests must leave the prefix as they
  // find it. prefix_ is set before the install starts, which lets the teardown remove a partial
  // install too.
  static void SetUpTestSuite() {
    std::string pattern = ::testing::TempDir() + "formix-install-XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable string. It creates the
    // directory with mode 0700, which would keep other users out without the chmod below.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    prefix_ = pattern;
    // man reads the pages as its own user when started as root.
    chmod(prefix_.c_str(), 0755);
    // The single quotes hold paths with blanks together in the shell, and 2>&1 brings error
    // messages into the output shown on failure.
    CommandResult install = RunCommand(std::string("'" FORMIX_CMAKE_COMMAND "' --install '" FORMIX_BUILD_DIR "' --strip --prefix '") +
                          prefix_.string() + "' 2>&1");
    ASSERT_EQ(install.exitCode, 0) << install.out;
  }
  static void TearDownTestSuite() { fs::remove_all(prefix_); }

  // Static because each test runs in its own fixture object while the install is shared.
  static fs::path prefix_;
};
fs::path Installed::prefix_;

TEST_F(Installed, ProgramsCarryNoDebugDataAndAnswer) {
  for (const char* build : {"formix-laserjet", "formix-qms", "formix-alps", "formix-nec", "formix-preview"}) {
    SCOPED_TRACE(build);
    const fs::path program = prefix_ / "bin" / build;
    ASSERT_TRUE(fs::exists(program));
    CommandResult sections = RunCommand("readelf -S '" + program.string() + "'");
    ASSERT_EQ(sections.exitCode, 0);
    EXPECT_EQ(sections.out.find(".debug_"), std::string::npos);
    // A stripped program still has its .dynsym section, but that name does not match .symtab.
    EXPECT_EQ(sections.out.find(".symtab"), std::string::npos);
    CommandResult version = RunCommand("'" + program.string() + "' --version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.starts_with(std::string(build) + " ")) << version.out;
  }
#ifdef FORMIX_MODULE_INSTALL_DIR
  // The picture module, stripped as the programs are.
  const fs::path module = prefix_ / FORMIX_MODULE_INSTALL_DIR / "formix-pictures.so";
  ASSERT_TRUE(fs::exists(module)) << module;
  CommandResult moduleSections = RunCommand("readelf -S '" + module.string() + "'");
  EXPECT_EQ(moduleSections.out.find(".debug_"), std::string::npos);
  EXPECT_EQ(moduleSections.out.find(".symtab"), std::string::npos);
#endif
  for (const char* data : {"share/formix/HELP_MSG.OVL", "share/formix/SIG_BLKS.DAT", "share/doc/formix/FORMIX3.DOC",
                           "share/doc/formix/examples/THREE_PG.MSG"}) {
    EXPECT_TRUE(fs::exists(prefix_ / data)) << data;
  }
  // The soft font the build made lies beside them, unchanged.
  if (!std::string(FORMIX_SOFT_FONT_FILE).empty()) {
    const std::string installed = (prefix_ / "share/formix/OCR-A.FNT").string();
    // cmp exits with 0 only when the two files hold the same bytes.
    EXPECT_EQ(RunCommand("cmp '" FORMIX_SOFT_FONT_FILE "' '" + installed + "'").exitCode, 0) << installed;
  }
}

// Each program's name finds its page, and man finds nothing to warn about.
TEST_F(Installed, ManPageOfEachNameIsCleanAndComplete) {
  const std::string manPath = (prefix_ / "share/man").string();
  // Texts the rendered page must contain. FORMIX_DATA_DIR comes from the build, so the page has to
  // name the directory that was configured.
  const std::vector<std::string> programPage = {
      "NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "ENVIRONMENT", "FILES", "EXIT STATUS", "EXAMPLES",
      "FORMIX_LPT1", "TERM", "SIG_BLKS.DAT", "HELP_MSG.OVL", "OCR-A.FNT", "AUTOLOAD.MSG", "SAVEMSG.TTY",
      "LPT1.PRN", "lpadmin -p dd173", FORMIX_DATA_DIR, "formix-preview(1)"};
  const std::vector<std::string> previewPage = {
      "NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FILES", "EXIT STATUS", "EXAMPLES", "--no-form", "--dpi N",
      "--version", "FORMIX_LPT1", "LPT1.PRN", "SIG_BLKS.DAT", ".pdf", ".png", FORMIX_OCRA_TTF};
  struct Case {
    const char* name;
    // A reference, so several cases share one list; both vectors outlive the loop.
    const std::vector<std::string>& parts;
  };
  for (const Case& c : {Case{"formix", programPage}, Case{"formix-laserjet", programPage},
                        Case{"formix-qms", programPage}, Case{"formix-alps", programPage},
                        Case{"formix-nec", programPage}, Case{"formix-preview", previewPage}}) {
    SCOPED_TRACE(c.name);
    // The order of the redirections matters: 2>&1 first points the warnings at the captured
    // output, then the page itself goes to /dev/null. The other way round both would be lost.
    CommandResult warnings = RunCommand(std::string("MANPAGER=cat MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -M '") + manPath +
                           "' " + c.name + " 2>&1 >/dev/null");
    EXPECT_EQ(warnings.exitCode, 0);
    EXPECT_EQ(warnings.out, "");
    // The fixed width and locale give the same line breaks and characters on every machine, so
    // phrases of several words are sought in one known layout.
    CommandResult page = RunCommand(std::string("MANPAGER=cat MANWIDTH=80 LC_ALL=C.UTF-8 man -M '") + manPath + "' " +
                                    c.name + " 2>/dev/null");
    for (const std::string& part : c.parts) EXPECT_NE(page.out.find(part), std::string::npos) << part;
  }
}

// The programs of an installed package, in the directory FORMIX_INSTALLED_BIN
// names (CI sets it after installing the .deb): each prints the installed
// sample with nothing but the installed data files, byte for byte as the
// build's own program prints the sample of the tree, and the installed
// formix-preview draws that capture.
TEST(InstalledPackage, EachProgramPrintsTheSampleAsTheBuildDoes) {
  const char* bin = getenv("FORMIX_INSTALLED_BIN");
  if (!bin || !*bin) GTEST_SKIP() << "FORMIX_INSTALLED_BIN names the directory of installed programs to try";
  // For /usr/bin this gives /usr. With a trailing slash parent_path would only drop the slash, so
  // the variable has to come without one.
  const fs::path prefix = fs::path(bin).parent_path();
  const fs::path sample = prefix / "share/doc/formix/examples/THREE_PG.MSG";
  ASSERT_TRUE(fs::exists(sample)) << sample;
  // Runs one program from start to exit and returns its printer bytes. The capture is read only
  // after the exit, when it is complete. The lambda returns a value, so it checks with EXPECT, as
  // ASSERT needs a void function.
  auto printed = [](const std::string& program, SessionOptions options) {
    TerminalSession session(program, options);
    ToPrintReadyMenu(session);
    PrintEverything(session);
    EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
    return session.ReadFile("LPT1.PRN");
  };
  for (const char* build : {"formix-laserjet", "formix-qms", "formix-alps", "formix-nec"}) {
    SCOPED_TRACE(build);
    SessionOptions installed;
    installed.arguments = {sample.string()};
    installed.dataOnPath = false;
    installed.environment = {{"PATH", "/usr/bin:/bin"}};
    const std::string capture = printed((fs::path(bin) / build).string(), installed);
    // A failed ASSERT inside a helper leaves only that helper, so the test has to stop itself
    // here.
    if (::testing::Test::HasFatalFailure()) return;
    SessionOptions built;
    built.arguments = {std::string(FORMIX_SOURCE_DIR) + "/examples/THREE_PG.MSG"};
    EXPECT_EQ(capture, printed(build, built));
    // Two empty captures would compare equal, so an empty one is ruled out separately.
    ASSERT_FALSE(capture.empty());

    const fs::path preview = fs::path(bin) / "formix-preview";
    if (!fs::exists(preview)) continue;
    const std::string directory = ::testing::TempDir();
    const std::string run = directory + "formix-installed.prn", pdf = directory + "formix-installed.pdf";
    {
      // The inner block closes the stream, which puts the whole capture on disk before the preview
      // command reads it.
      std::ofstream out(run, std::ios::binary);
      out << capture;
    }
    CommandResult drawn = RunCommand("'" + preview.string() + "' '" + run + "' '" + pdf + "' 2>&1");
    EXPECT_EQ(drawn.exitCode, 0) << drawn.out;
    EXPECT_NE(drawn.out.find("Sheet 4: MFR"), std::string::npos) << drawn.out;
    fs::remove(run);
    fs::remove(pdf);
  }
}

// P at the print-ready menu of an installed program, on a sixel and on a
// kitty terminal: the installed picture module draws the very bytes the
// build's own does.
TEST(InstalledPackage, PicturesComeFromTheInstalledModuleAsFromTheBuild) {
  const char* bin = getenv("FORMIX_INSTALLED_BIN");
  if (!bin || !*bin) GTEST_SKIP() << "FORMIX_INSTALLED_BIN names the directory of installed programs to try";
  struct Protocol {
    const char* name;
    bool kitty;
    const char* start;  // of the picture's bytes
    const char* end;
  };
  // A sixel picture runs from ESC P to ESC backslash. A kitty picture may arrive in several
  // chunks, and m=0 marks the last of them.
  for (const Protocol& protocol : {Protocol{"sixel", false, "\x1bP", "\x1b\\"}, Protocol{"kitty", true, "\x1b_Ga=T", "m=0;"}}) {
    SCOPED_TRACE(protocol.name);
    auto picture = [&](const std::string& program, bool installed) {
      SessionOptions options = ThreePageRun();
      // Both runs get 100 by 40 cells of 8 by 16 pixels, 800 by 640 in all, so the terminal size
      // cannot make the pictures differ.
      options.columns = 100;
      options.rows = 40;
      options.cellWidth = 8;
      options.cellHeight = 16;
      if (protocol.kitty) {
        options.kittyGraphics = true;
      } else {
        // The 4 in this device attributes reply announces sixel graphics.
        options.deviceAttributes = "\x1b[?62;4;22c";
      }
      if (installed) {
        options.dataOnPath = false;
        options.environment = {{"PATH", "/usr/bin:/bin"}};
      }
      TerminalSession session(program, options);
      ToPrintReadyMenu(session);
      const std::size_t before = session.Output().size();
      session.Send("P");
      std::size_t start = std::string::npos, end = std::string::npos;
      EXPECT_TRUE(session.WaitUntil([&] {
        start = session.Output().find(protocol.start, before);
        // The end mark is sought from the start mark onward, so an earlier ESC backslash cannot
        // end the picture. Until both are found, end stays npos and the wait goes on.
        end = start == std::string::npos ? start : session.Output().find(protocol.end, start);
        return end != std::string::npos;
      })) << session.ScreenText();
      session.Send(key::Esc);
      EXPECT_TRUE(session.WaitForText("P    → Preview the printed sheets")) << session.ScreenText();
      // The piece stops just before the end mark. A time-out gives an empty string, which the
      // caller checks for.
      return end == std::string::npos ? std::string() : session.Output().substr(start, end - start);
    };
    const std::string installed = picture((fs::path(bin) / "formix-laserjet").string(), true);
    EXPECT_FALSE(installed.empty());
    // Comparing inside EXPECT_TRUE keeps the raw picture bytes out of the failure message, where
    // EXPECT_EQ would print them.
    EXPECT_TRUE(installed == picture("formix-laserjet", false));
  }
}

}  // namespace
}  // namespace formix::e2e
