#include "base/directory.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/console_io.h"
#include "support/scripted_console.h"
#include "support/temporary_directory.h"

namespace formix {
namespace {

namespace fs = std::filesystem;
using platform::Attribute;
using testing::ScriptedConsole;
using testing::TemporaryDirectory;

constexpr Attribute Label{11, false, 0}, Input{7, false, 1}, Normal{3, false, 0};

TEST(ListDirectory, FiveNamesToARowOrdinaryFilesOnly) {
  ScriptedConsole console;
  TemporaryDirectory dir;
  const fs::path here = "a_subdirectory_with_a_long_name";
  // 16-character names show the cut to 15 in the first four columns and the
  // whole name in the fifth.
  std::set<std::string> names;
  for (char c = 'A'; c < 'A' + 7; ++c) {
    names.insert(std::string(12, c) + ".MSG");
    dir.Put(here / (std::string(12, c) + ".MSG"), "");
  }
  dir.Put(here / ".HIDDEN.MSG", "");
  fs::create_directory(here / "SUBDIRECTORY.MSG");
  fs::current_path(here);
  Write("prompt");
  ListDirectory();

  EXPECT_EQ(console.TrimmedRow(2), "");
  const std::string shown = (dir.Path() / here).string().substr(0, 30);
  const std::string heading = "Directory of files in " + shown + ":";
  EXPECT_EQ(console.TrimmedRow(3), heading);
  EXPECT_EQ(console.Screen().At(1, 3).attribute, Label);
  EXPECT_EQ(console.Screen().At(23, 3).attribute, Input);
  EXPECT_EQ(console.Screen().At(static_cast<int>(heading.size()), 3).attribute, Label);

  std::set<std::string> listed;
  auto cell = [&](int row, int column, std::size_t width) {
    const std::string text = console.Row(row, column, static_cast<int>(width));
    for (const auto& name : names) {
      if (name.substr(0, width) == text) listed.insert(name);
    }
  };
  for (int column : {1, 16, 31, 46}) cell(4, column, 15);
  cell(4, 61, 16);
  cell(5, 1, 15);
  cell(5, 16, 15);
  EXPECT_EQ(listed, names) << console.Dump();
  EXPECT_EQ(console.TrimmedRow(5).size(), 30u);
  EXPECT_EQ(console.Screen().At(1, 4).attribute, Normal);
  EXPECT_EQ(console.Screen().CursorRow(), 6);
  EXPECT_EQ(console.Screen().CursorColumn(), 1);
}

// Control bytes in names show as glyphs: they neither ring nor move the cursor.
TEST(ListDirectory, NamesWithControlBytesKeepTheirColumns) {
  ScriptedConsole console;
  TemporaryDirectory dir;
  const fs::path here = "dir\a\r";
  dir.Put(here / "A\nB", "");
  fs::current_path(here);
  ListDirectory();
  EXPECT_EQ(console.Beeps(), 0);
  const std::string shown = (dir.Path() / here).string().substr(0, 30);
  EXPECT_EQ(console.TrimmedRow(3), "Directory of files in " + shown + ":") << console.Dump();
  EXPECT_EQ(console.TrimmedRow(4), "A\nB") << console.Dump();
  EXPECT_EQ(console.Screen().CursorRow(), 5);
}

TEST(ListDirectory, EmptyDirectoryGivesHeadingAndBlankLine) {
  ScriptedConsole console;
  TemporaryDirectory dir;
  ListDirectory();
  EXPECT_EQ(console.TrimmedRow(3), "Directory of files in " + dir.Path().string() + ":");
  EXPECT_EQ(console.TrimmedRow(4), "");
  EXPECT_EQ(console.Screen().CursorRow(), 5);
}

TEST(ChangeDirectory, ShowsTheCurrentDirectoryAndAsks) {
  ScriptedConsole console;
  TemporaryDirectory dir;
  fs::create_directory("Sub");
  console.Type("sub\r");
  ChangeDirectory();
  const std::string arrow(1, PromptArrow);
  EXPECT_EQ(console.TrimmedRow(3), "        Current directory is " + arrow + " " + dir.Path().string());
  EXPECT_EQ(console.Screen().At(9, 3).attribute, Label);
  EXPECT_EQ(console.Screen().At(32, 3).attribute, Input);
  EXPECT_EQ(console.TrimmedRow(4), "Enter directory to change to " + arrow + " sub");
  EXPECT_EQ(console.Screen().At(1, 4).attribute, (Attribute{14, false, 0}));
  EXPECT_EQ(console.Screen().At(32, 4).attribute, Input);
  EXPECT_EQ(console.Screen().At(1, 5).attribute, Normal) << "the rest of the line is cleared";
  EXPECT_EQ(console.Screen().CursorRow(), 6);
  EXPECT_EQ(fs::current_path(), dir.Path() / "Sub");
}

// A current directory removed under the program: both screens say so, and
// a directory typed then still takes the operator on.
TEST(ChangeDirectory, ARemovedCurrentDirectoryIsShownAsSuch) {
  ScriptedConsole console;
  TemporaryDirectory dir;
  fs::create_directories("Gone");
  fs::create_directories("Sub");
  fs::current_path("Gone");
  fs::remove(dir.Path() / "Gone");
  ListDirectory();
  EXPECT_NE(console.FindRow("Directory of files in (removed or unreadable):"), 0) << console.Dump();
  console.Type(dir.Path().string() + "/sub\r");
  ChangeDirectory();
  EXPECT_NE(console.FindRow("        Current directory is " + std::string(1, PromptArrow) + " (removed or unreadable)"), 0)
      << console.Dump();
  EXPECT_EQ(fs::current_path(), dir.Path() / "Sub");
}

struct ChangeCase {
  const char* name;
  std::string typed;
  std::string expectedDirectory;  // below the test directory
  bool reported;
};

TEST(ChangeDirectory, TypedDirectories) {
  const std::string name30(30, 'd');
  const ChangeCase cases[] = {
      {"enter alone keeps the directory", "", "", false},
      {"names match regardless of case", "sub", "Sub", false},
      {"backslash separates directories", "SUB\\INNER", "Sub/Inner", false},
      {"first 30 characters used", name30 + "xyz", name30, false},
      {"no such directory", "nowhere", "", true},
      {"a file is no directory", "FILE.MSG", "", true},
      {"drive letter alone", "C:", "", true},
      {"drive letter and path", "c:\\sub", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConsole console;
    TemporaryDirectory dir;
    fs::create_directories("Sub/Inner");
    fs::create_directory(name30);
    fs::create_directory("C:");  // a drive letter is never a directory name here
    dir.Put("FILE.MSG", "");
    console.Type(c.typed + "\r");
    ChangeDirectory();
    EXPECT_EQ(fs::current_path(), c.expectedDirectory.empty() ? dir.Path() : dir.Path() / c.expectedDirectory);
    const int row = console.FindRow("That directory was not found!");
    EXPECT_EQ(row > 0, c.reported) << console.Dump();
    EXPECT_EQ(console.Beeps(), c.reported ? 1 : 0);
    if (row > 0) {
      EXPECT_EQ(console.Screen().At(1, row).attribute, (Attribute{13, true, 0}));
    }
  }
}

}  // namespace
}  // namespace formix
