#include "shell/text_rescue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temporary_directory.h"

namespace formix {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Where the rescued text goes: the first free name in the start directory,
// else the first free one in HOME; nothing that is there is ever written
// over or followed, whatever it is.
TEST(TextRescue, TheTextGoesToTheFirstFreeNameAndNothingIsWrittenOver) {
  const std::vector<std::string> allTen = {"FORMIX.SAV",  "FORMIX1.SAV", "FORMIX2.SAV", "FORMIX3.SAV", "FORMIX4.SAV",
                                           "FORMIX5.SAV", "FORMIX6.SAV", "FORMIX7.SAV", "FORMIX8.SAV", "FORMIX9.SAV"};
  const struct {
    const char* name;
    std::vector<std::string> filesInStart;
    std::vector<std::string> filesInHome;
    bool startGone;  // the start directory was removed while the program ran
    bool homeMissing;
    std::string expected;  // "start/NAME", "home/NAME", or empty for no place
  } cases[] = {
      {"a free start directory", {}, {}, false, false, "start/FORMIX.SAV"},
      {"an older rescue file is kept", {"FORMIX.SAV"}, {}, false, false, "start/FORMIX1.SAV"},
      {"the next free number", {"FORMIX.SAV", "FORMIX1.SAV", "FORMIX3.SAV"}, {}, false, false, "start/FORMIX2.SAV"},
      {"all ten names taken", allTen, {"FORMIX.SAV"}, false, false, "home/FORMIX1.SAV"},
      {"the start directory gone", {}, {}, true, false, "home/FORMIX.SAV"},
      {"no place at all", {}, {}, true, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TemporaryDirectory root;
    fs::create_directories("start");
    fs::create_directories("home");
    for (const std::string& name : c.filesInStart) root.Put("start/" + name, "OLDER " + name);
    for (const std::string& name : c.filesInHome) root.Put("home/" + name, "OLDER " + name);
    testing::ScopedEnvironment home("HOME", (root.Path() / (c.homeMissing ? "nowhere" : "home")).string());
    const std::string start = (root.Path() / "start").string();
    if (c.startGone) fs::remove_all("start");

    const std::string written = WriteRescueFile(start, "TEXT\r\n");
    EXPECT_EQ(written, c.expected.empty() ? "" : (root.Path() / c.expected).string());
    if (!written.empty()) {
      EXPECT_EQ(Contents(written), "TEXT\r\n");
    }
    for (const std::string& name : c.filesInStart) {
      EXPECT_EQ(Contents(root.Path() / "start" / name), "OLDER " + name);
    }
    for (const std::string& name : c.filesInHome) EXPECT_EQ(Contents(root.Path() / "home" / name), "OLDER " + name);
  }
}

// A directory, a pipe or a link at a rescue name counts as taken: a link is
// not followed to write the text somewhere else.
TEST(TextRescue, WhateverIsAtANameTakesIt) {
  testing::TemporaryDirectory root;
  testing::ScopedEnvironment home("HOME", root.Path().string());
  fs::create_directory("FORMIX.SAV");
  fs::create_symlink("ELSEWHERE.TXT", "FORMIX1.SAV");
  EXPECT_EQ(WriteRescueFile(root.Path().string(), "TEXT\r\n"), (root.Path() / "FORMIX2.SAV").string());
  EXPECT_FALSE(fs::exists("ELSEWHERE.TXT"));
  EXPECT_TRUE(fs::is_directory("FORMIX.SAV"));
}

}  // namespace
}  // namespace formix
