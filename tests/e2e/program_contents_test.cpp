#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ProgramBytes(const std::string& build) {
  std::ifstream in(std::string(FORMIX_BUILD_DIR) + "/" + build, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The soft-font download is compiled into the LaserJet program alone: the
// others carry none of its texts, not even unreachable.
TEST(ProgramContents, SoftFontDownloadOnlyInTheLaserJetProgram) {
  struct Build {
    const char* name;
    bool downloads;
  };
  for (const Build& build : {Build{"formix-laserjet", true}, Build{"formix-qms", false},
                             Build{"formix-alps", false}, Build{"formix-nec", false}}) {
    SCOPED_TRACE(build.name);
    const std::string bytes = ProgramBytes(build.name);
    ASSERT_GT(bytes.size(), 0u);
    for (const char* text : {"Softfont download to HP LaserJet", "To load OCR-A softfont", "OCR-A.FNT",
                             "Font File", "Soft font successfully downloaded"}) {
      EXPECT_EQ(bytes.find(text) != std::string::npos, build.downloads) << text;
    }
  }
}

}  // namespace
