#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/command_run.h"

namespace formix::e2e {
namespace {

namespace fs = std::filesystem;

// The build installed into a temporary prefix, as a packager stages it.
class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = ::testing::TempDir() + "formix-install-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    prefix_ = pattern;
    // man reads the pages as its own user when started as root.
    chmod(prefix_.c_str(), 0755);
    CommandResult install = RunCommand(std::string("'" FORMIX_CMAKE_COMMAND "' --install '" FORMIX_BUILD_DIR "' --strip --prefix '") +
                          prefix_.string() + "' 2>&1");
    ASSERT_EQ(install.exitCode, 0) << install.out;
  }
  static void TearDownTestSuite() { fs::remove_all(prefix_); }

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
    EXPECT_EQ(sections.out.find(".symtab"), std::string::npos);
    CommandResult version = RunCommand("'" + program.string() + "' --version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.starts_with(std::string(build) + " ")) << version.out;
  }
  for (const char* data : {"HELP_MSG.OVL", "SIG_BLKS.DAT", "FORMIX3.DOC"}) {
    EXPECT_TRUE(fs::exists(prefix_ / "share/formix" / data)) << data;
  }
  // The soft font the build made lies beside them, unchanged.
  if (!std::string(FORMIX_SOFT_FONT_FILE).empty()) {
    const std::string installed = (prefix_ / "share/formix/OCR-A.FNT").string();
    EXPECT_EQ(RunCommand("cmp '" FORMIX_SOFT_FONT_FILE "' '" + installed + "'").exitCode, 0) << installed;
  }
}

// Each program's name finds its page, and man finds nothing to warn about.
TEST_F(Installed, ManPageOfEachNameIsCleanAndComplete) {
  const std::string manPath = (prefix_ / "share/man").string();
  const std::vector<std::string> programPage = {
      "NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "ENVIRONMENT", "FILES", "EXIT STATUS", "EXAMPLES",
      "FORMIX_LPT1", "TERM", "SIG_BLKS.DAT", "HELP_MSG.OVL", "OCR-A.FNT", "AUTOLOAD.MSG", "SAVEMSG.TTY",
      "LPT1.PRN", "lpadmin -p dd173", FORMIX_DATA_DIR, "formix-preview(1)"};
  const std::vector<std::string> previewPage = {
      "NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FILES", "EXIT STATUS", "EXAMPLES", "--no-form", "--dpi N",
      "--version", "FORMIX_LPT1", "LPT1.PRN", "SIG_BLKS.DAT", ".pdf", ".png", FORMIX_OCRA_TTF};
  struct Case {
    const char* name;
    const std::vector<std::string>& parts;
  };
  for (const Case& c : {Case{"formix", programPage}, Case{"formix-laserjet", programPage},
                        Case{"formix-qms", programPage}, Case{"formix-alps", programPage},
                        Case{"formix-nec", programPage}, Case{"formix-preview", previewPage}}) {
    SCOPED_TRACE(c.name);
    CommandResult warnings = RunCommand(std::string("MANPAGER=cat MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -M '") + manPath +
                           "' " + c.name + " 2>&1 >/dev/null");
    EXPECT_EQ(warnings.exitCode, 0);
    EXPECT_EQ(warnings.out, "");
    CommandResult page = RunCommand(std::string("MANPAGER=cat MANWIDTH=80 LC_ALL=C.UTF-8 man -M '") + manPath + "' " +
                                    c.name + " 2>/dev/null");
    for (const std::string& part : c.parts) EXPECT_NE(page.out.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace formix::e2e
